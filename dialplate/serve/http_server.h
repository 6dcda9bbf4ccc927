// An HTTP server on the loopback alone, over the system's HTTP library.
//
// Contract.  startHttpServer listens on 127.0.0.1 and, where the system has
// it, ::1, both on one port (port 0: a free one the system picks, the same
// for both), and answers each request in a thread of its connection with
// answer(request): the request's method, its path ("/draw"), its query's
// arguments in their order, decoded (a key without "=" has no value), and
// its Host header.  It keeps limits of its own and answers beyond them
// without calling answer:
//   more than kConnectionsAtOnce connections open    503 and a sentence why
//   a query of more than kQueryBytes                 413 and a sentence why
//   a request head over kHeadBytes                   refused by the library
//   a head not whole kHeadSeconds after it began     the connection closed
//   a connection idle for kIdleSeconds               the connection closed
// so that a slow or huge request costs one connection for a bounded time
// and the others are served meanwhile.
//   startHttpServer(0, answer, server, problem) -> true, server.port 43211
// It fails, with problem, when the library cannot be loaded (the server is
// loaded by --serve alone, so that a drawing run pays nothing for it) or
// 127.0.0.1 cannot be bound on that port.  stopHttpServer closes every
// connection and returns when no answer is running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

constexpr int kConnectionsAtOnce = 32;
constexpr std::size_t kQueryBytes = 8192;
constexpr std::size_t kHeadBytes = 32768;
constexpr int kHeadSeconds = 10;
constexpr int kIdleSeconds = 30;

struct QueryArgument {
  std::string key;
  bool hasValue;  // "key=value" or "key=", not "key"
  std::string value;
};

struct HttpRequest {
  std::string method;  // "GET", "HEAD", "POST"...
  std::string path;    // decoded, without the query
  std::vector<QueryArgument> query;
  std::string host;  // the Host header, "" when there is none
};

struct HttpReply {
  int status;        // 200, 400, 404...
  std::string type;  // the Content-Type
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beyond Content-Type
};

using HttpAnswer = std::function<HttpReply(const HttpRequest&)>;

struct HttpServerState;

struct HttpServer {
  int port;
  bool hasIpv6;  // ::1 is served too
  std::unique_ptr<HttpServerState> state;
  HttpServer();
  ~HttpServer();
};

bool startHttpServer(int port, HttpAnswer answer, HttpServer& server, std::string& problem);
void stopHttpServer(HttpServer& server);
