/*
 * Builds the common layout of the note forms and loads a bill by its code. The constructor creates
 * the grid with the code on its first row, and derived constructors then append captions and
 * widgets, so the order of their calls is the order on screen. Bill forms keep the loaded bill in
 * one member that display, save and consult all draw on. Globals of the working context carry the
 * chosen bill and customer between forms.
 */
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
    : FormManutencao({o.classe, o.titulo, "txtCodigo", o.avisoFechar, false, o.comConsultar}, parent)
{
    campos_ = new QGridLayout;
    campos_->addWidget(new QLabel(QString::fromUtf8(o.rotuloCodigo), pagina()), 0, 0);
    campos_->addWidget(txtCodigo, 0, 1);
    campos_->setColumnStretch(1, 1);
    auto *v = new QVBoxLayout(pagina());
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(campos_);
    // The stretch takes up the spare height, keeping the rows together at the top.
    v->addStretch();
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
    // rowCount is the first free row here: with the code on row 0 it gives 1, then 2, and so on.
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
    // Tab moves to the next field instead of entering a tab character in the history.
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

// An empty code returns an empty bill silently. Text, zero and negative numbers never reach the
// database and get the same message as a number that is not found.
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
    // Runs after `lida_` is replaced, and also when no bill was found, so an override must be
    // ready for `existe` being false.
    aoCarregar();
    return lida_.existe;
}

QString FormFaturaCobranca::codigoInicial() const
{
    return FaturaReceber ? QString::number(FaturaReceber) : QString();
}

void FormNotaCobranca::consultar()
{
    // Cleared first, so that a pick left by an earlier search is not loaded when the statement
    // returns none. With no customer loaded, ClienteSelecionado keeps its previous value.
    RetornoPesquisa.clear();
    if (clienteCarregado() != 0)
        ClienteSelecionado = clienteCarregado();
    AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE"));
    carregarDevolvido(RetornoPesquisa);
}

