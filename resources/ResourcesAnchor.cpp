// The resource library needs one translation unit of its own; the resources
// themselves are added by qt_add_resources in CMakeLists.txt.
namespace sorvo::resources {
int anchor = 0;
}
