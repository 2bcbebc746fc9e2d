// The start-up benchmark: starts programs in turn on an X server of its own and times each one
// from its start to its first drawing into a window, seen through the X DAMAGE extension (polling
// the screen cannot resolve the 20 ms that matter here), with the CPU time and the peak memory the
// program used until then. Prints the medians as a table, with their ratios to the first program,
// the yardstick, and the median of each round's ratio to it.
//
// Usage: startup_bench [--rounds N] [--display :N] [--fresh-cache] NAME=COMMAND...
//   COMMAND is split at blanks. The programs share one cache folder, warmed by one round that is
//   not counted; --fresh-cache before a NAME=COMMAND gives that program an empty one every time.
//   Without --display, Xvfb takes the first free display.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto runTimeLimit = std::chrono::seconds(30);

struct Sample {
  double firstFrameMs;
  double cpuMs;
  double peakMiB;
};

struct Program {
  std::string name;
  std::vector<std::string> command;
  bool freshCache = false;
  std::vector<Sample> samples;
};

struct Options {
  int rounds = 15;
  std::string display; // empty: the first free one
  std::vector<Program> programs;
};

[[noreturn]] void fail(const std::string &message) {
  throw std::runtime_error(message);
}

Options parseOptions(int argc, char **argv) {
  Options options;
  bool freshCache = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--rounds" && hasValue) {
      options.rounds = std::atoi(argv[++i]);
    } else if (argument == "--display" && hasValue) {
      options.display = argv[++i];
    } else if (argument == "--fresh-cache") {
      freshCache = true;
    } else if (const auto equals = argument.find('='); equals != std::string::npos) {
      Program program{argument.substr(0, equals), {}, freshCache, {}};
      std::istringstream words(argument.substr(equals + 1));
      for (std::string word; words >> word;) {
        program.command.push_back(word);
      }
      if (program.command.empty()) {
        fail("no command for " + program.name);
      }
      options.programs.push_back(std::move(program));
      freshCache = false;
    } else {
      fail("unknown argument " + argument);
    }
  }
  if (options.rounds < 1 || options.programs.empty()) {
    fail("usage: startup_bench [--rounds N] [--display :N] [--fresh-cache] NAME=COMMAND...");
  }
  return options;
}

// Errors about windows that went away before we looked at them are expected.
int ignoreXError(Display *, XErrorEvent *) {
  return 0;
}

// Xvfb, started here and ended with the benchmark. Without -noreset the server resets whenever
// its last client leaves, which costs every program tens of milliseconds.
class VirtualScreen {
public:
  explicit VirtualScreen(const std::string &display) {
    int ready[2];
    if (pipe(ready) != 0) {
      fail("no pipe");
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string readyFd = std::to_string(ready[1]);
      std::vector<const char *> command = {"Xvfb"};
      if (!display.empty()) {
        command.push_back(display.c_str());
      }
      for (const char *word : {"-displayfd", readyFd.c_str(), "-noreset", "-nolisten", "tcp",
                               "-screen", "0", "1280x1024x24"}) {
        command.push_back(word);
      }
      command.push_back(nullptr);
      execvp(command[0], const_cast<char **>(command.data()));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number and then a line end once it takes connections; the pipe
    // stays open until both came, or the server fails on writing the line end
    std::string number;
    for (char c = 0; c != '\n';) {
      pollfd wait{ready[0], POLLIN, 0};
      if (poll(&wait, 1, 10000) != 1 || read(ready[0], &c, 1) != 1) {
        number.clear();
        break;
      }
      number += c;
    }
    if (!number.empty()) {
      name_ = ":" + std::to_string(std::atoi(number.c_str()));
    }
    close(ready[0]);
    if (name_.empty()) {
      stop();
      fail("Xvfb did not start" + (display.empty() ? "" : " on " + display + " (in use?)"));
    }
  }
  ~VirtualScreen() { stop(); }
  VirtualScreen(const VirtualScreen &) = delete;
  VirtualScreen &operator=(const VirtualScreen &) = delete;

  const std::string &name() const { return name_; }

private:
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }

  pid_t pid_ = 0;
  std::string name_;
};

// Watches every window made on the screen and sees the first drawing into any of them.
class Watcher {
public:
  explicit Watcher(const std::string &display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
      fail("cannot open display " + display);
    }
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) {
      fail("the X server has no DAMAGE extension");
    }
    XSetErrorHandler(ignoreXError);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~Watcher() { XCloseDisplay(display_); }
  Watcher(const Watcher &) = delete;
  Watcher &operator=(const Watcher &) = delete;

  // Runs the program until it first draws into a window, then ends it. Nothing when it ended,
  // or drew nothing, within the time limit.
  std::optional<Sample> run(const Program &program, const std::string &displayName,
                            const fs::path &cacheFolder, const fs::path &runtimeFolder) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("DISPLAY", displayName.c_str(), 1);
      setenv("XDG_CACHE_HOME", cacheFolder.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
      unsetenv("QT_QPA_PLATFORM");
      std::vector<char *> command;
      for (const std::string &word : program.command) {
        command.push_back(const_cast<char *>(word.c_str()));
      }
      command.push_back(nullptr);
      execvp(command[0], command.data());
      _exit(127);
    }
    const std::optional<Clock::time_point> drawn = waitForFirstDrawing(pid, start);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    forgetWindows();
    if (!drawn) {
      std::fprintf(stderr, "%s: no drawing (exit status %d)\n", program.name.c_str(), status);
      return std::nullopt;
    }
    const auto milliseconds = [](const timeval &time) {
      return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return Sample{std::chrono::duration<double, std::milli>(*drawn - start).count(),
                  milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
                  static_cast<double>(usage.ru_maxrss) / 1024.0};
  }

private:
  std::optional<Clock::time_point> waitForFirstDrawing(pid_t pid, Clock::time_point start) {
    const Clock::time_point deadline = start + runTimeLimit;
    while (Clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify) {
          // watched from its making on, before the program can draw into it
          const Window window = event.xcreatewindow.window;
          XDamageCreate(display_, window, XDamageReportNonEmpty);
          XFlush(display_);
          windows_.insert(window);
        } else if (event.type == DestroyNotify) {
          windows_.erase(event.xdestroywindow.window);
        } else if (event.type == damageEventBase_ + XDamageNotify) {
          return Clock::now();
        }
      }
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        return std::nullopt;
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, 50);
    }
    return std::nullopt;
  }

  // Waits until the server has taken down the ended program's windows, so that nothing of it is
  // left to be seen by the next run.
  void forgetWindows() {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    XSync(display_, False);
    while (!windows_.empty() && Clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == DestroyNotify) {
          windows_.erase(event.xdestroywindow.window);
        }
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, 50);
    }
    windows_.clear();
  }

  Display *display_;
  int damageEventBase_ = 0;
  std::set<Window> windows_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One measure of every sample, e.g. the first frame's time.
using Measure = double Sample::*;

// The median of a measure and, for any program but the yardstick, its ratio to the yardstick's
// median, then the median of its ratios to the yardstick's sample of the same round: a program
// and the yardstick ran one after the other, under about the same load.
std::string figure(const Program &program, const Program &yardstick, Measure measure,
                   const char *unit) {
  std::vector<double> values, yardstickValues, ratios;
  for (std::size_t round = 0; round < program.samples.size(); ++round) {
    values.push_back(program.samples[round].*measure);
    yardstickValues.push_back(yardstick.samples[round].*measure);
    ratios.push_back(values.back() / yardstickValues.back());
  }
  char text[80];
  if (&program == &yardstick) {
    std::snprintf(text, sizeof text, "%.1f %s", median(values), unit);
  } else {
    std::snprintf(text, sizeof text, "%.1f %s (%.2f×; rounds %.2f×)", median(values), unit,
                  median(values) / median(yardstickValues), median(ratios));
  }
  return text;
}

void printTable(const std::vector<Program> &programs, int rounds, const std::string &load) {
  std::printf("Medians of %d rounds, load average %s at the start (first frame: from starting the "
              "program to its first drawing into a window; CPU time and peak memory until then). "
              "Ratios to %s: of the medians; rounds: the median of each round's ratio.\n\n",
              rounds, load.c_str(), programs.front().name.c_str());
  std::printf("| program | first frame | CPU time | peak memory |\n|---|---|---|---|\n");
  const Program &yardstick = programs.front();
  for (const Program &program : programs) {
    std::printf("| %s | %s | %s | %s |\n", program.name.c_str(),
                figure(program, yardstick, &Sample::firstFrameMs, "ms").c_str(),
                figure(program, yardstick, &Sample::cpuMs, "ms").c_str(),
                figure(program, yardstick, &Sample::peakMiB, "MiB").c_str());
  }
}

// An empty folder of its own, removed with everything in it at the end.
class TemporaryFolder {
public:
  explicit TemporaryFolder(const fs::path &parent) {
    std::string pattern = (parent / "udderfall-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      fail("cannot make a folder in " + parent.string());
    }
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;

  const fs::path &path() const { return path_; }

private:
  fs::path path_;
};

// The machine's load when the benchmark starts: other work on it slows every program alike, but
// widens the spread.
std::string loadAverage() {
  std::FILE *file = std::fopen("/proc/loadavg", "r");
  char text[16] = "unknown";
  if (file != nullptr) {
    if (std::fscanf(file, "%15s", text) != 1) {
      std::snprintf(text, sizeof text, "unknown");
    }
    std::fclose(file);
  }
  return text;
}

} // namespace

int main(int argc, char **argv) {
  try {
    Options options = parseOptions(argc, argv);
    const std::string load = loadAverage();
    const TemporaryFolder sharedCache(fs::temp_directory_path());
    const TemporaryFolder runtimeFolder(fs::temp_directory_path());
    VirtualScreen screen(options.display);
    Watcher watcher(screen.name());

    const auto runOnce = [&](Program &program) {
      std::optional<Sample> sample;
      if (program.freshCache) {
        const TemporaryFolder cache(fs::temp_directory_path());
        sample = watcher.run(program, screen.name(), cache.path(), runtimeFolder.path());
      } else {
        sample = watcher.run(program, screen.name(), sharedCache.path(), runtimeFolder.path());
      }
      if (!sample) {
        fail(program.name + " showed no window");
      }
      return *sample;
    };
    for (Program &program : options.programs) {
      runOnce(program); // the warm-up round: disk caches and the shared picture cache
    }
    for (int round = 0; round < options.rounds; ++round) {
      for (Program &program : options.programs) {
        program.samples.push_back(runOnce(program));
      }
    }
    printTable(options.programs, options.rounds, load);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
