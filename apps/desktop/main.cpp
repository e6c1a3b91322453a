// vorn: the desktop runner (being written).
#include <cstdio>
int main() {
    std::fprintf(stderr, "vorn: the runner is not built yet\n");
    return 1;
}
