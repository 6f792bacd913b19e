#pragma once
// Base of the links to the game server: the address, the five callbacks
// through which a link reports to its manager, and the packets queued before
// the link could send them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QXReceivePackage;

using QXBytes = std::vector<std::uint8_t>;

class QXConnection : public std::enable_shared_from_this<QXConnection> {
 public:
  using LinkFun = std::function<void(QXConnection&)>;
  using RecvFun = std::function<void(QXReceivePackage&)>;

  // The length field is a signed 16-bit count of the flag byte and the payload.
  static constexpr std::size_t MAX_PAYLOAD_LENGTH = 32766;

  virtual ~QXConnection() = default;

  void addConnectSuccessFun(LinkFun fn) { connectSuccessFun_ = std::move(fn); }
  void addConnectErrorFun(LinkFun fn) { connectIOErrorFun_ = std::move(fn); }
  void addRecvPackageFun(RecvFun fn) { recvPackageFun_ = std::move(fn); }
  void addConnectCloseFun(LinkFun fn) { connectCloseFun_ = std::move(fn); }
  void addConnectSecurityErrorFun(LinkFun fn) { connectSecurityErrorFun_ = std::move(fn); }

  // Records the address; packets already queued stay queued.
  virtual void connect(const std::string& host, std::int32_t port);
  virtual void disConnect();
  virtual void send(const QXBytes& payload);
  virtual bool isConnected() const { return false; }
  virtual void destroy();
  // The server sent what cannot be read: the link ends as if the server had
  // closed it, so the owner's close handling (the fatal alert) follows.
  virtual void closeForBadInput(const std::string& why);

  const std::optional<std::vector<QXBytes>>& getSendPackageList() const { return packageBufferList_; }
  void addSendPackageBuffer(const QXBytes& buffer);
  const std::optional<std::string>& getServerIP() const { return serverIP_; }
  std::int32_t getServerPort() const { return serverPort_; }

  // The outgoing frame of a payload: length (payload + 1), the byte 0, the payload.
  // Throws std::length_error for a payload over MAX_PAYLOAD_LENGTH.
  static QXBytes frameOf(const QXBytes& payload);

 protected:
  // Flushes the queue through send, oldest first, then reports success.
  void onConnectSuccess();
  void onConnectClose();
  void onConnectSecurityError();
  void onConnectIOErrorFun();
  void executeRecevPackage(QXReceivePackage& package);

 private:
  std::optional<std::string> serverIP_;
  std::int32_t serverPort_ = 0;
  LinkFun connectSuccessFun_;
  LinkFun connectIOErrorFun_;
  RecvFun recvPackageFun_;
  LinkFun connectCloseFun_;
  LinkFun connectSecurityErrorFun_;
  std::optional<std::vector<QXBytes>> packageBufferList_;
};
