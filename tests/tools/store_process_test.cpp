// The tessera_store program itself: its first line, its key, its flags and
// its clean stop on a signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

extern char** environ;

namespace {

constexpr const char* kKey = "process-key-77c1";

// One run of the store with its stdout and stderr on pipes.
class StoreProcess {
 public:
  // The child gets a copied environment from which any inherited key is removed, so withKey alone
  // decides whether it has one.
  StoreProcess(std::vector<std::string> args, bool withKey) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      // The 18 characters include the equals sign, so a variable whose longer name merely starts
      // the same way is kept.
      if (std::strncmp(*e, "TESSERA_STORE_KEY=", 18) != 0) env.emplace_back(*e);
    }
    if (withKey) env.push_back(std::string("TESSERA_STORE_KEY=") + kKey);
    args.insert(args.begin(), TESSERA_STORE_BINARY);

    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    auto argv = Pointers(args);
    auto envp = Pointers(env);
    EXPECT_EQ(posix_spawn(&pid_, TESSERA_STORE_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends. Otherwise reading would not reach end of file after the
    // child exits, and FirstLine would sit out its timeout.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }

  ~StoreProcess() {
    // Once Wait has reaped the child, its process id may belong to another process and must not be
    // signalled.
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
  }

  // The first stdout line, waiting up to ten seconds for it.
  std::string FirstLine() {
    std::string line;
    char c;
    while (line.find('\n') == std::string::npos) {
      pollfd ready{out_, POLLIN, 0};
      // Reads a single byte at a time so that nothing after the newline is taken. A timeout or end
      // of file ends the loop with what has arrived, which is an empty string for a silent
      // program.
      if (poll(&ready, 1, 10000) <= 0 || read(out_, &c, 1) != 1) break;
      line += c;
    }
    return line;
  }

  // For "port 40123\n" the text from index 5 is "40123\n", and stoi stops at the newline, giving
  // 40123. Any other line gives -1. The line is consumed, so this works once per process.
  int Port() {
    const std::string line = FirstLine();
    return line.rfind("port ", 0) == 0 ? std::stoi(line.substr(5)) : -1;
  }

  void Signal(int signal) { kill(pid_, signal); }

  // Exit code; -1 when it did not exit by itself within ten seconds.
  int Wait() {
    // 1000 rounds of 10 ms make up the ten seconds.
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

  std::string Errors() {
    std::string text;
    char buffer[4096];
    // Non-blocking, so it returns what is in the pipe now instead of waiting for the program to
    // end. Call it after Wait to get everything up to the exit.
    fcntl(err_, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(err_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  // The pointers lead into the given strings, which must stay alive and unchanged until
  // posix_spawn has returned.
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool exited_ = false;
};

TEST(StoreProcess, ServesOnThePortItPrintsAndStopsCleanlyOnEitherSignal) {
  for (int signal : {SIGTERM, SIGINT}) {
    // Port 0 lets the system choose, so the real number is known only from the first line. The
    // image URLs checked below must carry that number and not the 0.
    StoreProcess store({"--port", "0"}, true);
    const int port = store.Port();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto catalogue = client.Get("/catalogue.json", {{"secret-key", kKey}});
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->status, 200);
    EXPECT_NE(catalogue->body.find("http://127.0.0.1:" + std::to_string(port) + "/images/"), std::string::npos);
    auto refused = client.Get("/catalogue.json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);

    store.Signal(signal);
    EXPECT_EQ(store.Wait(), 0) << "signal " << signal;
    EXPECT_EQ(store.Errors().find(kKey), std::string::npos);
  }
}

TEST(StoreProcess, FaultFlagsReachTheStore) {
  StoreProcess store({"--port", "0", "--status", "500", "--image-fault", "html"}, true);
  const int port = store.Port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  // The right key is sent, so the 500 comes from the flag and not from the key check.
  auto catalogue = client.Get("/catalogue.json", {{"secret-key", kKey}});
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->status, 500);
  auto image = client.Get("/images/color/llama.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->get_header_value("Content-Type"), "text/html");
  store.Signal(SIGTERM);
  EXPECT_EQ(store.Wait(), 0);
}

TEST(StoreProcess, TheLoadingNumberFlagReachesTheLoadingDocument) {
  StoreProcess store({"--port", "0", "--loading-number", "2"}, true);
  const int port = store.Port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto loading = client.Get("/loading.json");
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->body, "{\"number\": 2}\n");
  store.Signal(SIGTERM);
  EXPECT_EQ(store.Wait(), 0);
}

TEST(StoreProcess, RefusesToStartWithoutKeyOrWithBadFlags) {
  // Each case pairs the arguments with whether the environment holds a key. Only the first lacks
  // one; 70000 is above the highest port, 65535, and a key given as a flag is refused even though
  // the environment has one.
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"--port", "0"}, false},    {{"--port", "70000"}, true},
      {{"--port"}, true},          {{"--image-fault", "sometimes"}, true},
      {{"--status", "abc"}, true}, {{"--key", kKey}, true},
  };
  for (const auto& [args, withKey] : cases) {
    StoreProcess store(args, withKey);
    // Waiting first means the program has ended, so FirstLine meets end of file at once and Errors
    // sees the whole message.
    EXPECT_EQ(store.Wait(), 2) << args[0];
    EXPECT_EQ(store.FirstLine(), "") << args[0];
    EXPECT_NE(store.Errors().find("usage"), std::string::npos) << args[0];
  }
}

}  // namespace
