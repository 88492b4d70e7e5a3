// The QApplication of a Qt test executable: made before the first test unless one exists,
// destroyed after the last. Every test file that needs it includes this header; the
// environment is registered once per executable however many files do.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#ifndef VRD_TEST_NAME
#define VRD_TEST_NAME "vrd_test"
#endif

class QtTestApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = VRD_TEST_NAME;
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

inline ::testing::Environment* const g_qtTestApp = ::testing::AddGlobalTestEnvironment(new QtTestApp);
