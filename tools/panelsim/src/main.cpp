// panelsim: plays one panel node on a serial line until it is told to stop.

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "panelsim/options.h"
#include "panelsim/simulator.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  panelsim::ParsedOptions parsed = panelsim::parseOptions(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "panelsim: " << parsed.error << "\nTry panelsim --help.\n";
    return 2;
  }
  if (parsed.options.showHelp) {
    std::cout << panelsim::helpText();
    return 0;
  }

  std::ofstream logFile;
  std::ostream* logStream = &std::cerr;
  if (!parsed.options.logFile.empty()) {
    logFile.open(parsed.options.logFile);
    if (!logFile) {
      std::cerr << "panelsim: cannot write the log file " << parsed.options.logFile << "\n";
      return 1;
    }
    logStream = &logFile;
  }

  // The signals that end the run are taken here, not by the serving thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  panelsim::PanelSimulator simulator(std::move(parsed.options.config), logStream);
  if (const std::string error = simulator.start(); !error.empty()) {
    std::cerr << "panelsim: " << error << "\n";
    return 1;
  }
  std::cout << simulator.devicePath() << std::endl;

  // Look now and then whether the line hung up; otherwise wait for a signal.
  const timespec interval{0, 200'000'000};
  while (simulator.running() && sigtimedwait(&stopSignals, nullptr, &interval) < 0) {
  }
  simulator.stop();
  return 0;
}
