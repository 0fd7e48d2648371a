#include "core/config/password_hash.h"
#include "core/ui/application.h"
#include "test_settings.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv); // delivers events inside the exception guard, like the programs
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    passwords::setTestIterations(passwords::TestIterations); // the template's users are hashed so too
    // settings of this process alone (the tests of a binary run side by side)
    InstalacaoDoTeste instalacao(QDir::currentPath());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
