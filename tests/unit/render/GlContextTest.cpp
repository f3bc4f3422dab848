#include <gtest/gtest.h>

#include "GlTestContext.h"

// The machine can make the context every pixel test needs, with no screen.
TEST(GlContext, OffscreenCoreContextClearsAndReadsBack) {
    tw::test::GlTestContext gl(64, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    EXPECT_GE(epoxy_gl_version(), 33);
    glViewport(0, 0, 64, 32);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(32, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 255);
}
