#include "note_form_base.h"

#include "receivables/settlement_format.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FormNotaCobranca::FormNotaCobranca(const Opcoes &o, QWidget *parent)
    : Form(parent), avisoFechar_(QString::fromUtf8(o.avisoFechar)), comConsultar_(o.comConsultar)
{
    setObjectName(QString::fromLatin1(o.classe));
    setCaption(QString::fromUtf8(o.titulo));
    setNavigationKeys(true);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setMaximumWidth(120);
    campos_ = new QGridLayout;
    campos_->addWidget(new QLabel(QString::fromUtf8(o.rotuloCodigo), this), 0, 0);
    campos_->addWidget(txtCodigo, 0, 1);
    campos_->setColumnStretch(1, 1);
    cmdAlterar = BotaoForm(this, "cmdAlterar", QStringLiteral("Alterar"));
    cmdGravar = BotaoForm(this, "cmdGravar", QStringLiteral("Gravar"));
    cmdCancelar = BotaoForm(this, "cmdCancelar", QStringLiteral("Cancelar"));
    cmdConsultar = BotaoForm(this, "cmdConsultar", QStringLiteral("Consultar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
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
    v->addLayout(campos_);
    v->addStretch();
    v->addWidget(lblStatus);
}

QLabel *FormNotaCobranca::valor(const char *nome, const char *rotulo)
{
    QLabel *l = RotuloValor(this, nome);
    l->setFrameShape(QFrame::StyledPanel);
    linha(rotulo, l);
    return l;
}

void FormNotaCobranca::linha(const char *rotulo, QWidget *w)
{
    const int r = campos_->rowCount();
    campos_->addWidget(new QLabel(QString::fromUtf8(rotulo), this), r, 0);
    campos_->addWidget(w, r, 1);
}

FormNotaCobranca::CamposNota FormNotaCobranca::camposNota(const char *rotuloPosicao)
{
    CamposNota c;
    c.posicao = new QLineEdit(this);
    c.posicao->setObjectName(QStringLiteral("txtPosicao"));
    c.posicao->setMaxLength(255);
    linha(rotuloPosicao, c.posicao);
    c.historico = new QPlainTextEdit(this);
    c.historico->setObjectName(QStringLiteral("memHistorico"));
    c.historico->setTabChangesFocus(true);
    c.historico->setMinimumHeight(120);
    linha("Histórico", c.historico);
    memo = c.historico;
    c.usuario = valor("lblUsuario", "Usuário");
    c.terminal = valor("lblTerminal", "Terminal");
    c.data = valor("lblData", "Data");
    c.hora = valor("lblHora", "Hora");
    return c;
}

void FormNotaCobranca::CamposNota::mostrar(const QString &u, const QString &t, const QDate &d, const QString &h) const
{
    usuario->setText(u);
    terminal->setText(t);
    data->setText(TextoData(d));
    hora->setText(h);
}

FaturaCobranca FormNotaCobranca::carregarFatura(const QString &codigo)
{
    bool ok = false;
    const long long fatura = codigo.toLongLong(&ok);
    const FaturaCobranca f =
        ok && fatura > 0 ? LerFaturaCobranca(VIVudorov->CONEXAO, EmpresaAtual, fatura) : FaturaCobranca{};
    if (!f.existe && !codigo.isEmpty())
        Dialogs::Information(QString::fromUtf8(kAvisoRegistroNaoLocalizado));
    return f;
}

bool FormFaturaCobranca::carregar(const QString &codigo)
{
    lida_ = carregarFatura(codigo);
    aoCarregar();
    return lida_.existe;
}

QString FormFaturaCobranca::codigoInicial() const
{
    return FaturaReceber ? QString::number(FaturaReceber) : QString();
}

void FormNotaCobranca::atualizarEstado()
{
    const bool ok = carregado();
    cmdAlterar->setEnabled(!editando_ && ok);
    cmdSair->setEnabled(!editando_);
    cmdConsultar->setEnabled(!editando_);
    cmdGravar->setEnabled(editando_);
    cmdCancelar->setEnabled(editando_);
    txtCodigo->setEnabled(!editando_);
    mostrar();
}

void FormNotaCobranca::FormShow()
{
    Form::FormShow();
    txtCodigo->setText(codigoInicial());
    editando_ = false;
    carregar(codigoInicial());
    atualizarEstado();
    txtCodigo->setFocus();
}

bool FormNotaCobranca::CarregarDigitado()
{
    if (editando_)
        return false;
    const bool ok = carregar(txtCodigo->text().trimmed());
    atualizarEstado();
    if (!ok)
        txtCodigo->setFocus();
    return ok;
}

void FormNotaCobranca::Alterar()
{
    if (editando_ || !carregado())
        return;
    editando_ = true;
    atualizarEstado();
    focusNextChild();
}

bool FormNotaCobranca::Gravar()
{
    if (!editando_)
        return false;
    const bool ok = gravar();
    if (!ok)
        return false;
    editando_ = false;
    carregar(txtCodigo->text().trimmed());
    atualizarEstado();
    txtCodigo->setFocus();
    return true;
}

void FormNotaCobranca::Cancelar()
{
    if (!editando_ || !Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
        return;
    editando_ = false;
    carregar(txtCodigo->text().trimmed());
    atualizarEstado();
    txtCodigo->setFocus();
}

void FormNotaCobranca::Consultar()
{
    if (editando_ || !comConsultar_)
        return;
    RetornoPesquisa.clear();
    if (clienteCarregado() != 0)
        ClienteSelecionado = clienteCarregado();
    AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE"));
    activateWindow();
    if (RetornoPesquisa.trimmed().isEmpty())
        return;
    txtCodigo->setText(RetornoPesquisa.trimmed());
    CarregarDigitado();
}

bool FormNotaCobranca::FormCloseQuery()
{
    if (editando_) {
        Dialogs::Information(avisoFechar_);
        return false;
    }
    return Form::FormCloseQuery();
}

bool FormNotaCobranca::FormKeyDown(QKeyEvent *e)
{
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
        if (!editando_)
            Close();
        return true;
    default:
        break;
    }
    QWidget *w = focusWidget();
    if (memo && w == memo)
        return e->key() == Qt::Key_Escape; // the memo keeps Enter and the arrows; Esc does not close
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && w == txtCodigo) {
        if (!CarregarDigitado())
            return true;
    }
    return Form::FormKeyDown(e);
}
