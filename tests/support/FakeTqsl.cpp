// A stand-in for the LoTW signing program in tests, installed as "tqsl" in a
// test's folder. Every run appends its arguments (tab-separated, one line) to
// "tqsl.log" beside it and then follows the scenario file: $FAKE_TQSL_SCENARIO,
// else "scenario.txt" beside it, lines of "key=value":
//   stderr=TEXT        a line written to the error output (repeatable)
//   news=TEXT          a line the check for announcements (-n) writes
//   delay_ms=N         waits this long before it writes and ends
//   exit=N             its exit code (default 0)
//   crash=1            ends by a signal instead
//   signed_bytes=N     without -u, writes the input's ".tq8" of N bytes
//   stdout=TEXT        a line written to the standard output (repeatable)
// "-v" prints "TQSL Version 2.6.5" and ends.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    const std::string self = argv[0];
    const std::string folder = folderOf(self);
    std::vector<std::string> args(argv + 1, argv + argc);
    {
        std::ofstream log(folder + "/tqsl.log", std::ios::app);
        for (size_t i = 0; i < args.size(); ++i)
            log << (i ? "\t" : "") << args[i];
        log << "\n";
    }
    for (const std::string& a : args) {
        if (a == "-v") {
            std::cout << "TQSL Version 2.6.5" << std::endl;
            return 0;
        }
    }

    const char* named = std::getenv("FAKE_TQSL_SCENARIO");
    std::ifstream scenario(named && *named ? std::string(named) : folder + "/scenario.txt");
    std::vector<std::string> errLines, newsLines, outLines;
    int delayMs = 0, exitCode = 0;
    bool crash = false;
    long signedBytes = -1;
    std::string line;
    while (std::getline(scenario, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "stderr")
            errLines.push_back(value);
        else if (key == "news")
            newsLines.push_back(value);
        else if (key == "stdout")
            outLines.push_back(value);
        else if (key == "delay_ms")
            delayMs = std::atoi(value.c_str());
        else if (key == "exit")
            exitCode = std::atoi(value.c_str());
        else if (key == "crash")
            crash = value == "1";
        else if (key == "signed_bytes")
            signedBytes = std::atol(value.c_str());
    }

    bool upload = false, news = false;
    std::string input;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-u")
            upload = true;
        else if (a == "-n")
            news = true;
        else if (a == "-l" || a == "-c" || a == "-a" || a == "-o")
            ++i; // its value follows
        else if (!a.empty() && a[0] != '-')
            input = a;
    }
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    for (const std::string& l : outLines)
        std::cout << l << "\n";
    for (const std::string& l : news ? newsLines : errLines)
        std::cerr << l << "\n";
    std::cerr.flush();
    if (!news && !upload && signedBytes >= 0 && !input.empty()) {
        std::string out = input;
        const auto dot = out.rfind('.');
        if (dot != std::string::npos && out.find('/', dot) == std::string::npos)
            out.resize(dot);
        std::ofstream signedFile(out + ".tq8", std::ios::binary);
        signedFile << std::string(size_t(signedBytes), 'S');
    }
    if (crash) {
        std::raise(SIGKILL);
    }
    return exitCode;
}
