// Tumbrix 2 entry point.
int main() { return 0; }
