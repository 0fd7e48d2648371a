/*
 * Builds the entry panels for the service order and commission reports. A constructor adds its
 * fields and ties each one to a parameter name such as CLIENTE, FATURADA or ESPECIE, which must
 * match the key the report reads. Fields are created first, then linked in tab order, then given
 * the focus, since the later steps need the widgets to exist. Printing goes through Imprimir,
 * which the billing form calls only after checking the payment kind.
 */
#include "service_report_forms.h"

#include "core/forms/field_layout.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using reloficina::CodigoDaTabela;

// the focus order of a panel: its first control, then the period and the buttons
void OrdemServicos(FormRelatorio &f, QWidget *primeiro)
{
    // Each call links one pair and starts from the widget where the previous call ended, so the
    // pairs must stay in this sequence to form one chain.
    QWidget::setTabOrder(primeiro, f.txtDTInicio);
    QWidget::setTabOrder(f.txtDTInicio, f.txtDTFinal);
    QWidget::setTabOrder(f.txtDTFinal, f.cmdImprimir);
    QWidget::setTabOrder(f.cmdImprimir, f.cmdSair);
}

// Returns the buttons in the order given, invoiced first and pending second; TRELENTRADA_OS picks
// them by index. Both write the one parameter FATURADA.
QList<QRadioButton *> FaturadaPendente(FormRelatorio &f, const char *faturada, const char *pendente,
                                       const char *textoPendente)
{
    return f.adicionarOpcoes(QString(), {{QString::fromLatin1(faturada), QStringLiteral("Faturada"), true},
                                         {QString::fromLatin1(pendente), QString::fromLatin1(textoPendente), false}},
                             QStringLiteral("FATURADA"));
}

} // namespace

// ------------------------------------------------------------ orders

TRELENTRADA_OS::TRELENTRADA_OS(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Relatório Entrada OS"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELENTRADA_OS"));
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    const QList<QRadioButton *> r = FaturadaPendente(*this, "chkFaturara", "chkPendente", "Pendente");
    // Index 0 is the invoiced option; swapping the two would make OS_Faturada print the pending
    // list.
    chkFaturara = r.value(0);
    chkPendente = r.value(1);
}

// Selects the option before printing, so that callers need not touch the panel; the selection
// stays on the form afterwards.
void TRELENTRADA_OS::OS_Faturada()
{
    chkFaturara->setChecked(true);
    Imprimir();
}

void TRELENTRADA_OS::OS_Pendente()
{
    chkPendente->setChecked(true);
    Imprimir();
}

TRELSERVICO_CLIENTE::TRELSERVICO_CLIENTE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Faturamento Serviços"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELSERVICO_CLIENTE"));
    QLineEdit *cliente = adicionarCodigo(CodigoDaTabela(QStringLiteral("txtCliente"), QStringLiteral("pnl_cliente"),
                                                        QStringLiteral("Cliente"), QStringLiteral("CLIENTE"),
                                                        QStringLiteral("TPESQUISA_CLIENTE"), reloficina::SqlNomeCliente(),
                                                        conexao));
    // The returned buttons are not kept, as this form does not select an option from code.
    FaturadaPendente(*this, "chkFaturada", "chkPendente", "Pedente");
    OrdemServicos(*this, cliente);
    cliente->setFocus();
}

// ------------------------------------------------------------ commissions

template <class R>
FormComissaoTecnico<R>::FormComissaoTecnico(const char *classe, const char *caption, const char *titulo,
                                            const char *edit, const char *painel, Connection *conexao, QWidget *parent)
    : FormRelatorioVendas<R>(QString::fromUtf8(titulo), conexao, parent)
{
    // The base class depends on R, so its members are found only through this->.
    this->setObjectName(QString::fromLatin1(classe));
    // The base received titulo in its constructor; the caption is a separate text set afterwards.
    // Both may hold accents and are read as UTF-8, while the object names are plain Latin-1.
    this->setCaption(QString::fromUtf8(caption));
    QLineEdit *tecnico = this->adicionarCodigo(CodigoDaTabela(QString::fromLatin1(edit), QString::fromLatin1(painel),
                                                              QStringLiteral("Técnico"), QStringLiteral("TECNICO"),
                                                              QStringLiteral("TPESQUISA_TECNICO"),
                                                              reloficina::SqlNomeTecnico(), conexao));
    OrdemServicos(*this, tecnico);
    tecnico->setFocus();
}

TRELCOMISSAO_OS::TRELCOMISSAO_OS(Connection *conexao, QWidget *parent)
    : FormComissaoTecnico("TRELCOMISSAO_OS", "RELATÓRIO", "Comissão", "txtTecnico", "pnl_tecnico", conexao, parent)
{
}

TRELCOMISSAO_OS_RECEBER::TRELCOMISSAO_OS_RECEBER(Connection *conexao, QWidget *parent)
    : FormComissaoTecnico("TRELCOMISSAO_OS_RECEBER", "RELATÓRIO", "Comissão - Receber", "txtTecnico", "pnl_tecnico",
                          conexao, parent)
{
}

TRELCOMISSAO_TECNICO::TRELCOMISSAO_TECNICO(Connection *conexao, QWidget *parent)
    : FormComissaoTecnico("TRELCOMISSAO_TECNICO", "RELATÓRIO DE COMISSOES", "Serviços", "txtTecnico", "pnl_tecnico",
                          conexao, parent)
{
}

// Only the widget names differ for the consultant: the template still labels the field as
// technician, searches technicians and fills the parameter TECNICO.
TRELCOMISSAO_SAIDA::TRELCOMISSAO_SAIDA(Connection *conexao, QWidget *parent)
    : FormComissaoTecnico("TRELCOMISSAO_SAIDA", "RELATÓRIO", "Comissão", "txtConsultor", "pnl_consultor", conexao,
                          parent)
{
}

// ------------------------------------------------------------ billing

TRELSERVICO_ANALITICO::TRELSERVICO_ANALITICO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("RELATÓRIO - FATURAMENTO"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELSERVICO_ANALITICO"));
    txtForma = adicionarEdit(QStringLiteral("txtForma"), QStringLiteral("Forma Pgto"), QStringLiteral("FORMA"), 30);
    // One character is enough for V, P or T; the default T on the next line lets the report run
    // without a choice.
    txtForma->setMaxLength(1);
    txtForma->setText(QStringLiteral("T"));
    // textEdited fires for typing and not for setText, so correcting the text here does not call
    // the handler again.
    connect(txtForma, &QLineEdit::textEdited, txtForma, [this](const QString &t) {
        if (t != t.toUpper())
            txtForma->setText(t.toUpper());
    });
    auto *legenda = new QLabel(QStringLiteral("[V] = A VISTA      [P] = A PRAZO      [T] = TODAS"), txtForma->parentWidget());
    legenda->setObjectName(QStringLiteral("pnl_forma"));
    auto *grade = qobject_cast<LayoutCampos *>(txtForma->parentWidget()->layout());
    // If the legend cannot be placed beside the field it is hidden, as it would otherwise lie
    // unplaced over the other controls.
    if (!grade || !grade->colocarAoLado(txtForma, legenda))
        legenda->hide();
    CodigoRelatorio especie = CodigoDaTabela(QStringLiteral("txtEspecie"), QStringLiteral("pnl_especie"),
                                             QStringLiteral("Espécie"), QStringLiteral("ESPECIE"),
                                             QStringLiteral("TPESQUISA_ESPECIE"), reloficina::SqlNomeEspecie(), conexao);
    especie.textoInicialPainel = QStringLiteral("[ENTER] = TODAS");
    // Together with the panel text above, this has to be set before adicionarCodigo receives the
    // description.
    especie.vazioTodos = true;
    QLineEdit *e = adicionarCodigo(especie);
    // OrdemServicos starts its chain at the species field, so this extra link puts the payment
    // kind in front of it.
    QWidget::setTabOrder(txtForma, e);
    OrdemServicos(*this, e);
    // Drops every clicked connection from the button to this form, so a click cannot also print
    // without the check. It must come before the connect below, which it would otherwise remove
    // too.
    disconnect(cmdImprimir, &QPushButton::clicked, this, nullptr);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimirClick(); });
    txtForma->setFocus();
}

// Enter on an empty species field or on 0 is taken as "all": the panel shows TODAS, the focus
// moves on and the key counts as handled. A real code such as 12, or another key, goes to the base
// form.
bool TRELSERVICO_ANALITICO::FormKeyDown(QKeyEvent *e)
{
    QLineEdit *especie = codigo(QStringLiteral("txtEspecie"));
    const QString texto = especie->text().trimmed();
    if (TeclaEnter(e) && focusWidget() == especie && (texto.isEmpty() || texto == QLatin1String("0"))) {
        painel(QStringLiteral("txtEspecie"))->setText(QStringLiteral("TODAS"));
        SelectNext(this);
        return true;
    }
    return FormRelatorioVendas::FormKeyDown(e);
}

// Applies the same TipoDaForma rule as the report's preparar, which would throw on a bad value.
// Checking here gives a warning, returns the focus to the field and starts no report.
void TRELSERVICO_ANALITICO::cmdImprimirClick()
{
    if (!reloficina::TipoDaForma(txtForma->text())) {
        Dialogs::Warning(reloficina::AvisoFormaInvalida());
        txtForma->setFocus();
        return;
    }
    Imprimir();
}

TRELSERVICO_GRUPO::TRELSERVICO_GRUPO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Faturamento Serviços"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELSERVICO_GRUPO"));
    // The code is stored under GRUPO, which RelServicoGrupo requires.
    QLineEdit *grupo = adicionarCodigo(CodigoDaTabela(QStringLiteral("txtGrupo"), QStringLiteral("pnl_grupo"),
                                                      QStringLiteral("Grupo"), QStringLiteral("GRUPO"),
                                                      QStringLiteral("TPESQUISA_GRUPO_SERVICO"),
                                                      reloficina::SqlNomeGrupoServico(), conexao));
    OrdemServicos(*this, grupo);
    grupo->setFocus();
}

// Adds no code field and so needs no tab order of its own; RelServicoSelo likewise binds only the
// period parameters.
TRELSERVICO_SELO::TRELSERVICO_SELO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Serviços"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELSERVICO_SELO"));
    setEnterImprime(true);
}
