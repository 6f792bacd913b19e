#pragma once
// A tunnel agent on loopback for tests: an HTTP server on its own thread that
// opens a TCP connection to the game server on command 10, writes the frame
// of every command 11 to it and answers with the frames the server sent
// since, and closes it on command 12. It records every command it gets, and
// can hold, fail or replace its answers.
#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class TunnelAgent {
 public:
  struct Command {
    int cmd = 0;
    std::string target;       // path and query as sent
    std::string contentType;
    std::map<std::string, std::string> params;  // query and form fields, decoded
    std::vector<std::uint8_t> body;             // command 11 only
    int status = 0;                             // what the agent answered
  };

  TunnelAgent();
  ~TunnelAgent();
  TunnelAgent(const TunnelAgent&) = delete;
  TunnelAgent& operator=(const TunnelAgent&) = delete;

  std::string url() const;

  // Where the agent reaches a game server that the client names (the agent's
  // network reaches what the client's cannot). Whatever the client names, the
  // agent connects only to loopback addresses.
  void route(const std::string& host, int port, const std::string& toHost, int toPort);
  // Tokens handed out carry characters that a query must escape.
  static std::string tokenFor(int serial);

  // Command 10 answers wait until released (or the agent stops).
  void holdTokenAnswers();
  void releaseTokenAnswers();
  // Command 10 is answered with this text and opens nothing.
  void answerTokenRequestsWith(std::string text);
  // The next command 11 answers are these bytes in place of the relayed frames
  // (the request's frame is still written to the server).
  void scriptAnswer(std::vector<std::uint8_t> answer);
  // The next `count` command 11 requests get `status` and are not relayed.
  void failPackages(int count, int status);

  std::vector<Command> commands() const;
  std::size_t count(int cmd) const;
  // Token requests that are being held.
  int heldTokenRequests() const;
  // Sessions whose game-server connection is open.
  std::size_t openSessions() const;

 private:
  struct Session;
  void onRequest(const httplib::Request& req, httplib::Response& res);
  int newConnection(const Command& command, httplib::Response& res, std::unique_lock<std::mutex>& lock);
  int newPackage(Command& command, httplib::Response& res);
  int disConnection(const Command& command);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holdTokens_ = false;
  bool stopping_ = false;
  int held_ = 0;
  std::optional<std::string> tokenAnswer_;
  std::deque<std::vector<std::uint8_t>> scripted_;
  int failCount_ = 0;
  int failStatus_ = 0;
  int serial_ = 0;
  std::map<std::pair<std::string, int>, std::pair<std::string, int>> routes_;
  std::map<std::string, std::unique_ptr<Session>> sessions_;
  std::vector<Command> commands_;
};

}  // namespace testsupport
