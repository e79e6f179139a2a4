// How "-delete" reads its path: a file when the last '.', '\' or '/' is a
// '.', a folder when it is a separator.
#include "QuillmarkWorker/deleteTarget.h"

#include <gtest/gtest.h>

namespace {
TEST(DeleteMode, LastMarkDecides) {
    struct ModeCase {
        const wchar_t* path;
        DeleteMode mode;
    };
    const ModeCase cases[] = {
        {L"C:\\a\\b\\c.txt", DeleteMode::file},
        {L"C:\\a.d\\b\\", DeleteMode::folder},
        {L"C:\\a.d\\b", DeleteMode::folder},
        {L"C:/a/b", DeleteMode::folder},
        {L"C:/a/b.log", DeleteMode::file},
        {L"name", DeleteMode::fileWithoutMode},
        {L"name.", DeleteMode::file},
        {L"C:\\Program Files\\Velmora Quillmark", DeleteMode::folder},
    };
    for (const ModeCase& c : cases) EXPECT_EQ(deleteModeOf(c.path), c.mode) << c.path;
}
}  // namespace
