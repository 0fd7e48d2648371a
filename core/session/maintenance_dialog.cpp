#include "maintenance_dialog.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// the release is read back as an eight-digit number at every login
const QRegularExpression &formatoRelease()
{
    static const QRegularExpression r(QStringLiteral("^\\d{8}$"));
    return r;
}

} // namespace

TAbout::TAbout(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TAbout"));
    setCaption(QStringLiteral("About"));
    setFixedSize(291, 209);
    setKeyPreview(true);

    lblCompilacao = new QLabel(QStringLiteral("Compilação"), this);
    lblCompilacao->setObjectName(QStringLiteral("lblCompilacao"));
    lblCompilacao->setGeometry(24, 76, 90, 24);

    txtCompilacao = new QLineEdit(this);
    txtCompilacao->setObjectName(QStringLiteral("txtCompilacao"));
    txtCompilacao->setGeometry(118, 76, 120, 24);
    txtCompilacao->setMaxLength(8);
    txtCompilacao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), txtCompilacao));
    txtCompilacao->setFocus();
}

bool TAbout::Permitido() { return UsuarioAtual == QLatin1String("SUPERVISOR"); }

void TAbout::FormShow()
{
    if (!Permitido()) {
        // refused before the window appears
        txtCompilacao->setEnabled(false);
        Dialogs::Information(QStringLiteral("Acesso negado !!!"));
        setModalResult(mrCancel);
        return;
    }
    txtCompilacao->setEnabled(true);
    txtCompilacao->setFocus();
    Form::FormShow();
}

bool TAbout::GravarCompilacao()
{
    if (!Permitido())
        return false;
    const QString release = txtCompilacao->text().trimmed();
    if (!formatoRelease().match(release).hasMatch()) {
        Dialogs::Information(QStringLiteral("Informe a compilação com 8 dígitos (aaaammdd) !"));
        txtCompilacao->setFocus();
        return false;
    }
    Connection &conexao = VIVudorov->CONEXAO;
    {
        TransactionScope tx(conexao);
        ::Query update(&conexao);
        // the program release only: RELEASE_DB tells which scripts the
        // database has, and only the database updater moves it
        update.setSQL(QStringLiteral("update config set release_sys=:release"));
        update.setParam(QStringLiteral("release"), release);
        update.ExecSQL();
        tx.commit();
    }
    Dialogs::Information(QStringLiteral("OK!"));
    return true;
}

bool TAbout::FormKeyDown(QKeyEvent *e)
{
    if (!Permitido())
        return true; // nothing works for anyone else
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && focusWidget() == txtCompilacao) {
        GravarCompilacao();
        return true;
    }
    if (k == Qt::Key_F10) {
        AbrirFormulario(QStringLiteral("TfrmLimpar"));
        return true;
    }
    if (k == Qt::Key_F11) {
        AbrirFormulario(QStringLiteral("TfrmExcluirMovimento"));
        return true;
    }
    return Form::FormKeyDown(e);
}
