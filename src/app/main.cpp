#include <cstdio>

int main() {
  std::puts("sheepish");
  return 0;
}
