/*
 * Keeps the form in one of two states, browsing or editing, held in editando_. Alterar() enters
 * editing only with a row loaded; Gravar() and Cancelar() leave it and read the row again through
 * the derived form's carregar(). Each of them sets editando_ before calling atualizarEstado(),
 * which enables the controls from it and then has the derived form show the row. Buttons and
 * function keys end in the same methods, which check the state themselves because a key arrives
 * even when its button is disabled.
 */
#include "maintenance_form.h"

#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Leaves the state unapplied: atualizarEstado() calls carregado() and mostrar(), which are pure
// virtual until the derived form is built, so its first call waits for FormShow().
FormManutencao::FormManutencao(const Opcoes &o, QWidget *parent)
    : Form(parent), avisoFechar_(QString::fromUtf8(o.avisoFechar)), fecharComoAlerta_(o.fecharComoAlerta),
      comConsultar_(o.comConsultar)
{
    setObjectName(QString::fromLatin1(o.classe));
    setCaption(QString::fromUtf8(o.titulo));
    setNavigationKeys(true);
    pagina_ = new QWidget(this);
    txtCodigo = new QLineEdit(pagina_);
    txtCodigo->setObjectName(QString::fromLatin1(o.nomeCodigo));
    txtCodigo->setMaximumWidth(120);
    cmdAlterar = BotaoForm(this, "cmdAlterar", QStringLiteral("Alterar"));
    cmdGravar = BotaoForm(this, "cmdGravar", QStringLiteral("Gravar"));
    cmdCancelar = BotaoForm(this, "cmdCancelar", QStringLiteral("Cancelar"));
    cmdConsultar = BotaoForm(this, "cmdConsultar", QStringLiteral("Consultar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
    // Hidden rather than left out, so atualizarEstado() can use the pointer without a null check.
    cmdConsultar->setVisible(comConsultar_);
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    lblStatus = new QLabel(comConsultar_ ? QStringLiteral("F3 - Alterar   F5 - Gravar   F6 - Cancelar   F7 - Consultar   "
                                                          "F9 - Sair")
                                         : QStringLiteral("F3 - Alterar   F5 - Gravar   F6 - Cancelar   F9 - Sair"),
                           this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {cmdAlterar, cmdGravar, cmdCancelar, cmdConsultar, cmdSair})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(pagina_, 1);
    v->addWidget(lblStatus);
}

void FormManutencao::atualizarEstado()
{
    const bool ok = carregado();
    cmdAlterar->setEnabled(!editando_ && ok);
    cmdSair->setEnabled(!editando_);
    cmdConsultar->setEnabled(!editando_);
    cmdGravar->setEnabled(editando_);
    cmdCancelar->setEnabled(editando_);
    // The code stays locked during an edit because Gravar() and Cancelar() reload by its text; a
    // changed code would bring up another row.
    txtCodigo->setEnabled(!editando_);
    mostrar();
}

void FormManutencao::FormShow()
{
    Form::FormShow();
    const QString codigo = codigoInicial();
    txtCodigo->setText(codigo);
    editando_ = false;
    if (!codigo.isEmpty())
        carregar(codigo);
    atualizarEstado();
    txtCodigo->setFocus();
}

bool FormManutencao::CarregarDigitado()
{
    if (editando_)
        return false;
    // The controls are refreshed after a failed load too, since carregado() may have changed with
    // it.
    const bool ok = carregar(txtCodigo->text().trimmed());
    atualizarEstado();
    if (!ok)
        txtCodigo->setFocus();
    return ok;
}

void FormManutencao::Alterar()
{
    if (editando_ || !carregado())
        return;
    editando_ = true;
    // Must come before the focus moves: it disables the code field and lets mostrar() open the
    // editable fields, and a disabled widget cannot take focus.
    atualizarEstado();
    focarAoAlterar();
}

bool FormManutencao::Gravar()
{
    // gravar() runs only while editing; when it answers false, editando_ stays true and nothing is
    // reloaded over the typed values.
    if (!editando_ || !gravar())
        return false;
    editando_ = false;
    carregar(txtCodigo->text().trimmed());
    atualizarEstado();
    txtCodigo->setFocus();
    return true;
}

void FormManutencao::Cancelar()
{
    if (!editando_ || !Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
        return;
    editando_ = false;
    // Reading the row again is what discards the typed values.
    carregar(txtCodigo->text().trimmed());
    atualizarEstado();
    txtCodigo->setFocus();
}

void FormManutencao::Consultar()
{
    if (editando_ || !comConsultar_)
        return;
    consultar();
}

void FormManutencao::carregarDevolvido(const QString &codigo)
{
    activateWindow();
    if (codigo.trimmed().isEmpty())
        return;
    txtCodigo->setText(codigo.trimmed());
    CarregarDigitado();
}

bool FormManutencao::FormCloseQuery()
{
    if (editando_) {
        if (fecharComoAlerta_)
            Dialogs::Warning(avisoFechar_);
        else
            Dialogs::Information(avisoFechar_);
        return false;
    }
    return Form::FormCloseQuery();
}

bool FormManutencao::FormKeyDown(QKeyEvent *e)
{
    // Handled ahead of the memo test, so the function keys also work from inside a memo.
    switch (e->key()) {
    case Qt::Key_F3:
        Alterar();
        return true;
    case Qt::Key_F5:
        Gravar();
        return true;
    case Qt::Key_F6:
        Cancelar();
        return true;
    case Qt::Key_F7:
        Consultar();
        return true;
    case Qt::Key_F9:
        // While editing, F9 is consumed without closing and without the message of
        // FormCloseQuery().
        if (!editando_)
            Close();
        return true;
    default:
        break;
    }
    QWidget *w = focusWidget();
    // The null test matters: with no memo set and no focus widget, both pointers would be null and
    // compare equal.
    if (memo && w == memo)
        return e->key() == Qt::Key_Escape; // the memo keeps Enter and the arrows; Esc does not close
    // A failed load consumes Enter, keeping the focus on the code; after a successful one the key
    // goes on to the base form.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && w == txtCodigo) {
        if (!CarregarDigitado())
            return true;
    }
    return Form::FormKeyDown(e);
}
