/* The least a program can cost: start-up and exit of the C library. */
int main(void) { return 0; }
