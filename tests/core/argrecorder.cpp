// Stand-in for one of the ERP's other programs: writes its working folder and then each argument, one per
// line, to the file named by ARGRECORDER_OUT.
#include <fstream>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    const char* out = std::getenv("ARGRECORDER_OUT");
    if (!out) return 2;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << std::filesystem::current_path().string() << '\n';
    for (int i = 1; i < argc; ++i)
        file << argv[i] << '\n';
    return file ? 0 : 3;
}
