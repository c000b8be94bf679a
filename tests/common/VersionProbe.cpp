// A program that does nothing; the build adds its version and build time.
int main()
{
    return 0;
}
