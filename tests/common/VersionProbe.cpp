// A program that does nothing; the build adds its version and link time.
int main()
{
    return 0;
}
