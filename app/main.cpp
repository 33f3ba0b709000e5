#include <cstdio>

int main() {
    std::puts("bubbles");
    return 0;
}
