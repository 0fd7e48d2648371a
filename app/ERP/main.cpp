#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ERP"));
    QApplication::setApplicationDisplayName(QStringLiteral("ERP - Gestão Empresarial"));
    const QString folder = QCoreApplication::applicationDirPath();
    Deployment::load(folder);

    QSettings cfg(QDir(folder).filePath(QStringLiteral("SERVER.CFG")), QSettings::IniFormat);
    Connection conn;
    conn.params().database = cfg.value(QStringLiteral("SERVER/ENDERECO")).toString();
    conn.params().user = cfg.value(QStringLiteral("SERVER/USUARIO"), QStringLiteral("SYSDBA")).toString();
    conn.params().password = cfg.value(QStringLiteral("SERVER/SENHA")).toString();
    if (conn.params().password.isEmpty())
        conn.params().password = Deployment::current().defaultDatabasePassword();

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("ERP - Gestão Empresarial"));
    auto *label = new QLabel(&w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    try {
        conn.Open();
        Query q(&conn);
        q.setSQL(QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(0, 1);
        q.Open();
        label->setText(q.value(QStringLiteral("FANTASIA")).toString());
        w.statusBar()->showMessage(conn.params().database);
    } catch (const DbError &e) {
        label->setText(QStringLiteral("Servidor de banco de dados nao Encontrado !!!\n") + e.message());
    }
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
