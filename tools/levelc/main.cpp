// levelc: compiles level sources into .vornlevel files (being written).
#include <cstdio>
int main() {
    std::fprintf(stderr, "levelc: not built yet\n");
    return 1;
}
