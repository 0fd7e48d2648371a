// The maintenance dialog: the program release written into every CONFIG row, the
// master user's keys, and the refusal for anyone else.
#include "session_fixture.h"

#include "core/session/maintenance_dialog.h"

#include <QApplication>
#include <QTimer>

namespace {

class Maintenance : public SessionTest
{
protected:
    // the installation row and a version-register row
    void config()
    {
        exec(QStringLiteral("DELETE FROM CONFIG WHERE CODIGO <> 1"));
        exec(QStringLiteral("UPDATE CONFIG SET RELEASE_DB = '20180429', RELEASE_SYS = '20180429'"));
        exec(QStringLiteral("INSERT INTO CONFIG (CODIGO, NOME, RELEASE_DB, RELEASE_SYS) VALUES (2, 'OUTRO', '20170101', '20170101')"));
    }
    QStringList releases()
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT RELEASE_DB, RELEASE_SYS FROM CONFIG ORDER BY CODIGO"));
        q.Open();
        QStringList out;
        for (const Row &r : q.rows())
            out << dbvalue::toString(r[0]) + QLatin1Char('/') + dbvalue::toString(r[1]);
        return out;
    }
};

TEST_F(Maintenance, EnterWritesAnEightDigitProgramReleaseIntoEveryConfigRowAndLeavesTheDatabaseRelease)
{
    const QString recusa = QStringLiteral("Informe a compilação com 8 dígitos (aaaammdd) !");
    const QStringList intactas = {QStringLiteral("20180429/20180429"), QStringLiteral("20170101/20170101")};
    // RELEASE_DB / RELEASE_SYS: only the program release moves
    const QStringList gravadas = {QStringLiteral("20180429/20250131"), QStringLiteral("20170101/20250131")};
    const struct {
        const char *digitado;
        QStringList mensagens;
        QStringList releases;
    } casos[] = {
        {"20250131", {QStringLiteral("OK!")}, gravadas},
        {"2025", {recusa}, intactas},
        {"", {recusa}, intactas},
        {"2025013199", {QStringLiteral("OK!")}, gravadas},
        {"2025x0131", {QStringLiteral("OK!")}, gravadas},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        config();
        DefinirSupervisor();
        TAbout f;
        Dialogs::script({});
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtCompilacao"), QString::fromLatin1(c.digitado));
            d.key(Qt::Key_Return);
            EXPECT_TRUE(d.isOpen());
        });
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        EXPECT_EQ(releases(), c.releases);
        Dialogs::reset();
    }
}

TEST_F(Maintenance, F10AndF11OpenTheDataWipeAndTheMovementDeletion)
{
    DefinirSupervisor();
    FormRegistry::registrar(QStringLiteral("TfrmLimpar"), [] {
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TfrmLimpar"));
        return f;
    });
    FormRegistry::remover(QStringLiteral("TfrmExcluirMovimento"));
    QStringList abertos;
    TAbout f;
    Dialogs::script({});
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([&](FormDriver &o) { abertos << o.form().objectName(); });
        d.key(Qt::Key_F10);
        d.key(Qt::Key_F11); // not built yet
        EXPECT_TRUE(d.isOpen());
    });
    FormRegistry::remover(QStringLiteral("TfrmLimpar"));
    EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmLimpar")});
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(AvisoFormularioIndisponivel)});
}

TEST_F(Maintenance, AnyoneButTheMasterUserIsRefusedAndTheDialogNeverStaysOpen)
{
    config();
    DefinirUsuarioConectado(3, QStringLiteral("ANA"), QStringLiteral("S")); // a super user is not the master user
    Dialogs::Script s;
    // a refusal that failed would leave the dialog waiting for a human
    bool preso = false;
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *about = qobject_cast<TAbout *>(w); about && about->isVisible()) {
                preso = true;
                about->done(mrCancel);
            }
    });
    guarda.start(3000);
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TAbout")));
    EXPECT_FALSE(preso);
    EXPECT_EQ(s.shown().size(), 1);
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Acesso negado !!!")});
    EXPECT_EQ(releases(), (QStringList{QStringLiteral("20180429/20180429"), QStringLiteral("20170101/20170101")}));
}

} // namespace
