// Decode time of the npm package bytearray-node on the payloads bench_amf3
// writes with --payloads=DIR, for a side-by-side figure:
//   npm install --prefix build/peer bytearray-node
//   build/release/bench/bench_amf3 --payloads=build/peer/payloads
//   NODE_PATH=build/peer/node_modules node bench/amf3_peer.js build/peer/payloads
const fs = require('fs');
const path = require('path');
const ByteArray = require('bytearray-node');
const { ObjectEncoding } = require('bytearray-node/enums/');

function decodeOnce(bytes) {
  const input = new ByteArray(bytes);
  input.objectEncoding = ObjectEncoding.AMF3;
  return input.readObject();
}

const dir = process.argv[2];
for (const file of fs.readdirSync(dir).filter((name) => name.endsWith('.amf')).sort()) {
  const bytes = fs.readFileSync(path.join(dir, file));
  try {
    decodeOnce(bytes);
  } catch (e) {
    // The package refuses class names it was not given and reads sealed
    // members as name-value pairs, so the typed payloads are not read.
    console.log(`${file.padEnd(28)} ${String(bytes.length).padStart(7)} bytes    not read: ${e.message}`);
    continue;
  }
  // Warm up, then take the best of five rounds of about 0.5 s each.
  let iterations = 1;
  for (;;) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < iterations; ++i) decodeOnce(bytes);
    if (Number(process.hrtime.bigint() - start) > 5e8) break;
    iterations *= 2;
  }
  // Processor time beside wall time, so that a busy machine can be compared
  // with bench_amf3's CPU column.
  let best = Infinity;
  let bestCpu = Infinity;
  for (let round = 0; round < 5; ++round) {
    const start = process.hrtime.bigint();
    const cpuStart = process.cpuUsage();
    for (let i = 0; i < iterations; ++i) decodeOnce(bytes);
    const cpu = process.cpuUsage(cpuStart);
    best = Math.min(best, Number(process.hrtime.bigint() - start) / iterations);
    bestCpu = Math.min(bestCpu, ((cpu.user + cpu.system) * 1000) / iterations);
  }
  console.log(`${file.padEnd(28)} ${String(bytes.length).padStart(7)} bytes ${(best / 1000).toFixed(2).padStart(10)} us` +
              ` ${(bestCpu / 1000).toFixed(2).padStart(10)} us cpu`);
}
