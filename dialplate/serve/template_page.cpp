// Template page: the loopback's Host checked, the page's files, the usage and the templates.
#include "template_page.h"

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "drawing_desk.h"
#include "exit_status.h"
#include "page_files.h"
#include "quoted_text.h"
#include "template_query.h"
#include "typed_value.h"

namespace {

// The page loads its own files alone: no inline script or style, nothing
// from another host, no frame of it elsewhere, no form sent anywhere.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

constexpr int kHttpPort = 80;
// The command line's warnings of a drawing, one a line, percent-encoded.
constexpr const char* kWarningsHeader = "X-Dialplate-Warnings";

struct PageContext {
  std::atomic<int> port;  // the port bound, once it is known
  TemplateMaker make;
  int drawingSeconds;
  DrawingDesk desk;
};

HttpReply textReply(int status, const std::string& text) {
  return HttpReply{status, "text/plain; charset=utf-8", text + "\n", {}};
}

// The names of this server: what a browser sends as Host for a page it
// loaded from the loopback.  Any other name may be one that resolves here
// for a page of another site (DNS rebinding).
bool namesThisServer(const std::string& host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  for (const char* name : {"127.0.0.1", "[::1]", "localhost"}) {
    // A browser leaves out the port of HTTP's own, 80.
    if (host == name + suffix || (port == kHttpPort && host == name)) return true;
  }
  return false;
}

// The template of the query, made on the desk: the reader's message, or the maker's.
HttpReply drawTemplate(PageContext& context, const HttpRequest& request, bool asFile) {
  std::vector<std::string> arguments;
  std::string problem;
  if (!queryArguments(request.query, arguments, problem)) return textReply(400, problem);
  struct Drawn {
    bool made;
    PlateFormat format;
    MadeTemplate result;
    std::vector<std::string> warnings;  // as the command line shows them
  };
  const TemplateMaker make = context.make;
  std::function<Drawn()> work = [arguments, make]() mutable {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const CommandLine command =
        readCommandLine(static_cast<int>(arguments.size()), pointers.data());
    const std::string refusal = drawingProblem(command);
    if (!refusal.empty()) return Drawn{false, PlateFormat::svg, {kExitUsage, refusal, ""}, {}};
    return Drawn{true, command.request.output.format, make(command),
                 command.quiet ? std::vector<std::string>{} : command.warnings};
  };
  Drawn drawn{};
  if (!runOnDesk(context.desk, std::move(work), std::chrono::seconds(context.drawingSeconds),
                 drawn)) {
    return textReply(503, "No template within " + std::to_string(context.drawingSeconds) +
                              " s: the server is busy or stopping; try again.");
  }
  if (!drawn.made || drawn.result.status == kExitUsage) {
    return textReply(400, drawn.result.text);
  }
  if (drawn.result.status != kExitDone) return textReply(500, drawn.result.text);
  HttpReply reply{200, templateType(drawn.format), std::move(drawn.result.text), {}};
  std::string warnings;
  for (const std::string& warning : drawn.warnings) {
    warnings += (warnings.empty() ? "" : "\n") + warning;
  }
  if (!warnings.empty()) reply.headers.push_back({kWarningsHeader, percentEncoded(warnings)});
  // The preview's name too: the page's command line writes it.
  reply.headers.push_back(
      {"Content-Disposition", std::string(asFile ? "attachment" : "inline") + "; filename=\"" +
                                  templateFileName(request.query, drawn.format) + "\""});
  return reply;
}

HttpReply routeRequest(PageContext& context, const HttpRequest& request) {
  if (!namesThisServer(request.host, context.port)) {
    return textReply(403,
                     "This server answers pages of this computer alone: Host must be "
                     "127.0.0.1:" +
                         std::to_string(context.port) + ", [::1]:" + std::to_string(context.port) +
                         " or localhost:" + std::to_string(context.port) + ".");
  }
  if (request.method != "GET" && request.method != "HEAD") {
    HttpReply reply = textReply(405, "Only GET and HEAD: the page changes nothing here.");
    reply.headers.push_back({"Allow", "GET, HEAD"});
    return reply;
  }
  if (request.path == "/draw") return drawTemplate(context, request, false);
  if (request.path == "/download") return drawTemplate(context, request, true);
  if (request.path == "/usage") return textReply(200, usageText());
  if (const PageFile* file = findPageFile(request.path)) {
    return HttpReply{200, file->type, std::string(file->bytes), {}};
  }
  return textReply(404, "No such page: the page is at /.");
}

HttpReply answerPage(PageContext& context, const HttpRequest& request) {
  HttpReply reply = routeRequest(context, request);
  reply.headers.push_back({"Content-Security-Policy", kContentPolicy});
  reply.headers.push_back({"X-Content-Type-Options", "nosniff"});
  reply.headers.push_back({"X-Frame-Options", "DENY"});
  reply.headers.push_back({"Referrer-Policy", "no-referrer"});
  reply.headers.push_back({"Cache-Control", "no-store"});
  return reply;
}

// The longest a drawing may take: kDrawingSeconds, or the variable's whole
// seconds; false, with problem, for a value out of its range.
bool readDrawingSeconds(int& seconds, std::string& problem) {
  seconds = kDrawingSeconds;
  const char* text = getenv(kDrawingSecondsVariable);
  if (text == nullptr) return true;
  long long typed = 0;
  if (!typedWholeNumber(text, typed) || typed < 1 || typed > kMostDrawingSeconds) {
    problem = std::string(kDrawingSecondsVariable) + ": " + quotedText(text) +
              " is not a whole number of seconds within 1.." + std::to_string(kMostDrawingSeconds);
    return false;
  }
  seconds = static_cast<int>(typed);
  return true;
}

}  // namespace

int serveTemplatePage(int port, TemplateMaker make) {
  int drawingSeconds = 0;
  std::string problem;
  if (!readDrawingSeconds(drawingSeconds, problem)) {
    fprintf(stderr, "dialplate: %s\n", problem.c_str());
    return kExitUsage;
  }
  // INT and TERM wait for sigwait below: blocked before any thread starts,
  // so that every thread inherits the mask and none is interrupted.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  PageContext context{port, make, drawingSeconds, {}};
  openDesk(context.desk);
  HttpServer server;
  const bool started = startHttpServer(
      port, [&](const HttpRequest& request) { return answerPage(context, request); }, server,
      problem);
  if (started) {
    context.port = server.port;
    printf("dialplate: serving http://127.0.0.1:%d/ (Ctrl-C to stop)\n", server.port);
    fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
  }
  closeDesk(context.desk);
  stopHttpServer(server);
  if (!started) {
    fprintf(stderr, "dialplate: %s\n", problem.c_str());
    return kExitWriteFailed;
  }
  return kExitDone;
}
