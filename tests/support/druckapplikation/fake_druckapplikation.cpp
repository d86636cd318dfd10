// A stand-in for the print applications: writes its arguments, argv[0] first, one per line
// to argv.txt beside itself and exits with the number exit.txt beside it holds (0 when
// there is none); "signal" there ends it by SIGTERM, without exit code.
#include <csignal>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const std::string self = argv[0];
  const std::size_t slash = self.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : self.substr(0, slash);
  {
    std::ofstream out(folder + "/argv.txt", std::ios::trunc);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
  }
  std::ifstream in(folder + "/exit.txt");
  std::string code;
  if (!(in >> code)) return 0;
  if (code == "signal") std::raise(SIGTERM);
  return std::stoi(code);
}
