#include "file_association.h"
#include "small_disk.h"
#include "test_skins.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for its lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QString& value) : m_name(name), m_saved(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~ScopedVariable() { qputenv(m_name, m_saved); }

private:
    const char* m_name;
    QByteArray m_saved;
};

// The user's list of default applications, on a disk without room for the new list, stays as
// it was: a failed write never leaves a short list in its place.
TEST(AssociationWrites, FullDiskKeepsTheUsersDefaultApplications) {
    SmallDisk config(64);
    SKIP_UNLESS_MOUNTED(config);
    QTemporaryDir data;
    const ScopedVariable dataHome("XDG_DATA_HOME", data.path());
    const ScopedVariable configHome("XDG_CONFIG_HOME", config.Root());
    const QString mimeApps = config.Path(QStringLiteral("mimeapps.list"));
    const QByteArray old = "[Default Applications]\n"
                           "text/plain=org.gnome.TextEditor.desktop;\n"
                           "image/png=org.gnome.Loupe.desktop;\n";
    ASSERT_TRUE(WriteAll(mimeApps, old));
    ASSERT_TRUE(config.FillLeaving(0));

    RegisterFileAssociation(QStringLiteral("/usr/bin/qiro-skin-editor"));
    EXPECT_EQ(ReadAll(mimeApps), old);
    EXPECT_EQ(config.Names(), QStringList{QStringLiteral("mimeapps.list")});
}

} // namespace
