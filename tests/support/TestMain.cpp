// The main of every test program: the application object first, then the tests.
#include <QApplication>

#include <gtest/gtest.h>

// Settings of the sanitizers, read by their runtimes before main (unused in other builds).
extern "C" {
const char *__asan_default_options()
{
    return "detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1";
}
const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char *__lsan_default_options() { return "suppressions=" QX_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
