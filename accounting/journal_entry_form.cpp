/*
 * Screen for keeping journal entries by hand. lido_ holds the entry as it was read, estado_ says
 * whether the user is browsing, inserting or editing, and the widgets hold what is typed. Buttons
 * arrive by tag in Manutencao and special keys in FormKeyDown, and both lead to the same methods.
 * abrir reads an entry and redraws through mostrar; gravar builds a second entry from the widgets
 * and passes it with lido_, so a change made elsewhere is noticed. Globals such as ContaDevedora
 * and ValorContabil carry proposed values into a new entry and are cleared after a save and on
 * closing.
 */
#include "journal_entry_form.h"

#include "accounting_controls.h"
#include "journal.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/conflict_retry.h"
#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }

QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// Builds the controls, then connects the signals, and calls mostrar last because it touches the
// fields, the panels and the action list.
TfrmContabilidade::TfrmContabilidade(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmContabilidade"));
    setCaption(QStringLiteral("MANUTENÇÃO LANÇAMENTOS CONTABEIS"));
    setNavigationKeys(true);
    acoes = new ActionList(this, QStringLiteral("ActionList1"));
    // The tags are the numbers of the function keys shown in the status bar, and Manutencao
    // switches on the same ones.
    AdicionarAcoesPadrao(acoes, {2, 3, 4, 5, 6, 9});
    acoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };
    QToolBar *barra = BarraAcoes(this, acoes,
                                 {{"BT_Novo", 2}, {"BT_Alterar", 3}, {"BT_Excluir", 4}, {"BT_Gravar", 5},
                                  {"BT_Cancelar", 6}, {"BT_Sair", 9}});

    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    // Adds one labelled row; the buddy ties the label to its control, and aoLado is an optional
    // widget to the right of it.
    auto linha = [&](const char *rotulo, QWidget *controle, QWidget *aoLado = nullptr) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), pagina);
        l->setBuddy(controle);
        linhas->adicionarLinha(l, controle, LarguraCampo::Natural, aoLado);
    };
    // Puts two labels side by side without margins, the second taking the spare width, so a short
    // account code can stand before a long description.
    auto par = [&](QLabel *a, QLabel *b) {
        auto *w = new QWidget(pagina);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b, 1);
        return w;
    };
    dbLancamento = CampoContabil(pagina, "dbLancamento", 110);
    pnlUltimo = PainelContabil(pagina, "pnlUltimo");
    dbData = CampoContabil(pagina, "dbData", 110);
    // With this mask text() keeps the slashes even when nothing is typed, so an empty date reads
    // "//" and not an empty string.
    dbData->setInputMask(QStringLiteral("99/99/9999;_"));
    dbValor = CampoContabil(pagina, "dbValor", 130);
    dbValor->setAlignment(Qt::AlignRight);
    dbDocumento = CampoContabil(pagina, "dbDocumento", 300);
    dbDocumento->setMaxLength(50);
    // The names of these two fields run against their content: dbContaCredito is the row labelled
    // "Conta Débito" and holds the debited account, dbContaDebito holds the credited one. Reading,
    // prefilling and saving follow this crossing, so a change to one place has to be made in the
    // others too.
    dbContaCredito = CampoContabil(pagina, "dbContaCredito", 90);
    dbContaDebito = CampoContabil(pagina, "dbContaDebito", 90);
    lblNomeCD = PainelContabil(pagina, "lblNomeCD");
    lblNomeDebito = PainelContabil(pagina, "lblNomeDebito");
    lblNomeCC = PainelContabil(pagina, "lblNomeCC");
    lblNomeCredito = PainelContabil(pagina, "lblNomeCredito");
    dbHistorico = CampoContabil(pagina, "dbHistorico", 600);
    dbHistorico->setMaxLength(255);
    for (QLineEdit *e : {dbContaCredito, dbContaDebito})
        e->setToolTip(QStringLiteral("Pressione [F1]"));
    linha("Número Lançamento", dbLancamento, par(new QLabel(QStringLiteral("Último"), pagina), pnlUltimo));
    linha("Data", dbData);
    linha("Valor", dbValor);
    linha("Documento", dbDocumento);
    linha("Conta Débito", dbContaCredito, par(lblNomeCD, lblNomeDebito));
    linha("Conta Crédito", dbContaDebito, par(lblNomeCC, lblNomeCredito));
    linha("Histórico", dbHistorico);
    pnlUsuario = PainelContabil(pagina, "pnlUsuario");
    pnlTerminal = PainelContabil(pagina, "pnlTerminal");
    pnlData = PainelContabil(pagina, "pnlData");
    pnlHora = PainelContabil(pagina, "pnlHora");
    linha("Usuário", pnlUsuario);
    linha("Terminal", pnlTerminal);
    linha("Data", pnlData);
    linha("Hora", pnlHora);
    auto *dica = new QLabel(QStringLiteral("Pressione a tecla F11 para lançamento padronizado"), this);
    dica->setObjectName(QStringLiteral("pnlDica"));
    auto *sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("SB"));
    sb->setSizeGripEnabled(false);
    for (const char *t : {"F2 - Novo", "F3 - Alterar", "F4 - Excluir", "F5 - Gravar", "F6 - Cancelar", "F9 - Sair",
                          "F10 - Ferramentas"})
        sb->addWidget(new QLabel(QString::fromLatin1(t), sb));

    mnuFerramentas = new QMenu(this);
    mnuFerramentas->setObjectName(QStringLiteral("mnuFerramentas"));
    QAction *padrao = mnuFerramentas->addAction(QStringLiteral("&A - Cadastro - Lançamento Padronizado"));
    padrao->setObjectName(QStringLiteral("mnuLancamentoPadrao"));
    connect(padrao, &QAction::triggered, this, [] { AbrirFormulario(QStringLiteral("TCADLancamentoPadrao")); });

    auto *v = new QVBoxLayout(this);
    v->addWidget(barra);
    v->addWidget(pagina, 1);
    v->addWidget(dica);
    v->addWidget(sb);
    // Names follow the codes on every change of text, whether typed, picked in a search or set by
    // the program.
    for (QLineEdit *e : {dbContaCredito, dbContaDebito})
        connect(e, &QLineEdit::textChanged, this, [this] { mostrarContas(); });
    mostrar();
}

// The rights are settled before abrir, because the buttons it refreshes depend on them. Without an
// access row a user who is not super gets none of the three. The entry opened is the one
// LancamentoContabil points to; 0 gives an empty form.
void TfrmContabilidade::FormShow()
{
    // the rights of the form's own menu item, not those the last check left
    const std::optional<LinhaAcesso> acesso = LinhaAcessoItem(QStringLiteral("MNULanamentoContabilidade"));
    const bool super = UsuarioSuper == QLatin1String("S");
    incluir_ = super || (acesso && acesso->incluir);
    alterar_ = super || (acesso && acesso->alterar);
    deletar_ = super || (acesso && acesso->deletar);
    abrir(LancamentoContabil);
    Form::FormShow();
}

// Replaces the snapshot and returns to browsing, so unsaved typing is dropped. The state is set
// before mostrar, which enables buttons and fields by it.
void TfrmContabilidade::abrir(int numero)
{
    lido_ = LerLancamentoManual(conexao(), EmpresaAtual, numero);
    estado_ = Estado::Navegando;
    pnlUltimo->setText(FormatFloat(QStringLiteral("####,##0"), Decimal(UltimoLancamentoContabil(conexao()))));
    mostrar();
}

// Redraws from lido_ alone. Without an entry the numbers show as empty text, not as 0. Texts are
// trimmed for display while lido_ keeps them as read, which the comparison on saving needs.
void TfrmContabilidade::mostrar()
{
    const LancamentoManual &l = lido_;
    dbLancamento->setText(l.existe ? QString::number(l.lancamento) : QString());
    dbData->setText(textoData(l.data));
    dbValor->setText(l.existe ? FormatFloat(QStringLiteral("###,##0.00"), l.valor) : QString());
    dbDocumento->setText(l.documento.trimmed());
    dbContaCredito->setText(l.existe ? QString::number(l.contaDevedora) : QString());
    dbContaDebito->setText(l.existe ? QString::number(l.contaCredora) : QString());
    dbHistorico->setText(l.historico.trimmed());
    pnlUsuario->setText(l.usuario.trimmed());
    pnlTerminal->setText(l.terminal.trimmed());
    pnlData->setText(textoData(l.lctData));
    pnlHora->setText(l.lctHora.isValid() ? l.lctHora.toString(QStringLiteral("hh:mm:ss")) : QString());
    // Called explicitly because textChanged stays silent when the new code equals the one already
    // shown.
    mostrarContas();
    atualizarBotoes();
}

void TfrmContabilidade::mostrarContas()
{
    // The constructor reaches this point through mostrar, possibly with no main data module yet,
    // and conexao() would then dereference a null pointer.
    if (!VIVudorov)
        return;
    auto nomes = [](QLineEdit *codigo, QLabel *conta, QLabel *descricao) {
        // Empty or non-numeric text converts to 0, for which LerContaDoPlano answers none without
        // a query, so both labels go blank.
        const std::optional<ContaDoPlano> c = LerContaDoPlano(conexao(), EmpresaAtual, codigo->text().trimmed().toInt());
        conta->setText(c ? c->conta : QString());
        descricao->setText(c ? c->descricao : QString());
    };
    nomes(dbContaCredito, lblNomeCD, lblNomeDebito);
    nomes(dbContaDebito, lblNomeCC, lblNomeCredito);
}

// The number field works opposite to the others: it is open while browsing, to call up an entry,
// and locked while editing, when the number is already settled.
void TfrmContabilidade::atualizarBotoes()
{
    const bool ed = editando();
    acoes->byTag(2)->setEnabled(!ed && incluir_);
    acoes->byTag(3)->setEnabled(!ed && alterar_);
    acoes->byTag(4)->setEnabled(!ed && deletar_);
    acoes->byTag(5)->setEnabled(ed);
    acoes->byTag(6)->setEnabled(ed);
    acoes->byTag(9)->setEnabled(!ed);
    dbLancamento->setReadOnly(ed);
    for (QLineEdit *e : {dbData, dbValor, dbDocumento, dbContaCredito, dbContaDebito, dbHistorico})
        e->setReadOnly(!ed);
}

// Draws the number at once, so it is used up even if the user cancels, and the sequence then has a
// gap.
void TfrmContabilidade::novo()
{
    numeroNovo_ = NumeroLancamentoContabil(conexao());
    LancamentoContabil = numeroNovo_;
    // An empty snapshot, with existe false, is what makes the later save an insert.
    lido_ = LancamentoManual{};
    estado_ = Estado::Inserindo;
    // Has to come before the prefilling below: it blanks the fields from the empty snapshot and
    // would wipe the proposed values.
    mostrar();
    dbLancamento->setText(QString::number(numeroNovo_));
    dbData->setText(textoData(QDate::currentDate()));
    dbValor->setText(FormatFloat(QStringLiteral("###,##0.00"), ValorContabil));
    dbDocumento->setText(DocumentoContabil.toUpper());
    // An account that was not proposed shows as 0, which the save refuses until a real one is
    // entered.
    dbContaCredito->setText(QString::number(ContaDevedora));
    dbContaDebito->setText(QString::number(ContaCredora));
    dbHistorico->setText(HistoricoContabil.toUpper());
    // These panels are a preview; user, terminal, date and time are taken afresh when the row is
    // written.
    pnlUsuario->setText(NomeProprio(UsuarioAtual));
    pnlTerminal->setText(NomeProprio(NomeTerminal));
    pnlData->setText(textoData(QDate::currentDate()));
    pnlHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    pnlUltimo->setText(FormatFloat(QStringLiteral("####,##0"), Decimal(numeroNovo_)));
    dbValor->setFocus();
    dbValor->selectAll();
}

// Checks the typed text in order, date first and then amount, and puts the focus on the field that
// stopped it. Answers true after a completed save; on a refusal or an error it answers false.
bool TfrmContabilidade::gravar()
{
    LancamentoManual novo = lido_;
    novo.empresa = lido_.existe ? lido_.empresa : EmpresaAtual;
    novo.lancamento = lido_.existe ? lido_.lancamento : numeroNovo_;
    // An impossible date such as 31/02/2024 gives an invalid QDate, as does an unfilled mask.
    novo.data = QDate::fromString(dbData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!novo.data.isValid()) {
        Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(dbData->text()));
        dbData->setFocus();
        return false;
    }
    // A blank amount passes as 0; only text that is not a number stops here.
    const std::optional<Decimal> valor = ValorDigitadoContabil(dbValor->text());
    if (!valor) {
        Dialogs::Warning(QStringLiteral("'%1' não é um valor válido !").arg(dbValor->text()));
        dbValor->setFocus();
        return false;
    }
    novo.valor = *valor;
    novo.documento = dbDocumento->text().trimmed();
    novo.contaDevedora = dbContaCredito->text().trimmed().toInt();
    novo.contaCredora = dbContaDebito->text().trimmed().toInt();
    novo.historico = dbHistorico->text().trimmed();
    RecusaLancamento r;
    // A database error leaves the state and the typed fields as they are, so the user can try
    // again.
    try {
        r = GravarLancamentoManual(conexao(), lido_, novo);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    // The account at fault is found by testing the debited one: if the chart has it, the credited
    // one is missing and the focus goes to dbContaDebito, which holds it.
    if (r == RecusaLancamento::ContaNaoEncontrada) {
        Dialogs::Warning(AvisoContaNaoEncontradaLancamento);
        (LerContaDoPlano(conexao(), novo.empresa, novo.contaDevedora) ? dbContaDebito : dbContaCredito)->setFocus();
        return false;
    }
    if (r == RecusaLancamento::AlteradoPorOutro) {
        Dialogs::Warning(RegistroAlteradoPorOutroUsuario().message());
        // Shows the row as it is now, so the user decides on current values; what was typed is
        // lost.
        abrir(novo.lancamento);
        return false;
    }
    // The proposed values have served their entry and are cleared, so the next new one does not
    // start with them.
    LancamentoContabil = novo.lancamento;
    ContaCredora = 0;
    ContaDevedora = 0;
    HistoricoContabil.clear();
    DocumentoContabil.clear();
    ValorContabil = Decimal();
    // Read again because the stored row may differ from the typed one in case and rounding, and
    // the next edit compares against the stored values.
    abrir(novo.lancamento);
    Dialogs::Information(QStringLiteral("Lançamento contábil %1 gravado !").arg(novo.lancamento));
    return true;
}

void TfrmContabilidade::excluir()
{
    if (!lido_.existe || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    try {
        if (!ExcluirLancamentoManual(conexao(), lido_))
            Dialogs::Warning(RegistroAlteradoPorOutroUsuario().message());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
    // The form ends up empty whatever the outcome: deleted, refused or failed.
    abrir(0);
}

// Runs a command by its tag. State and rights are tested here again, so a command does not depend
// on its button being disabled.
void TfrmContabilidade::Manutencao(int tag)
{
    switch (tag) {
    case 2:
        if (!editando() && incluir_)
            novo();
        break;
    case 3:
        // Editing needs a loaded entry, which the button does not check. The fields already show
        // it, so it is enough to unlock them.
        if (!editando() && alterar_ && lido_.existe) {
            estado_ = Estado::Editando;
            atualizarBotoes();
            dbData->setFocus();
        }
        break;
    case 4:
        if (!editando() && deletar_)
            excluir();
        break;
    case 5:
        if (editando())
            gravar();
        break;
    case 6:
        if (editando() && Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            estado_ = Estado::Navegando;
            // Restores the fields from lido_ without a query. After a cancelled new entry lido_ is
            // empty, and so is the form.
            mostrar();
        }
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
}

void TfrmContabilidade::pesquisarConta(QLineEdit *campo)
{
    // The search hands its answer back in this global; clearing it first keeps an earlier pick
    // from being taken when the user closes the search without choosing.
    RetornoPesquisa.clear();
    AbrirFormulario(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
    const QString pick = RetornoPesquisa.trimmed();
    if (!pick.isEmpty() && pick != QLatin1String("0"))
        campo->setText(pick);
    campo->setFocus();
}

// Fills both accounts and the history from a standard entry picked in a search. Date, amount and
// document keep what was typed, and with no pick or an unknown code nothing changes.
void TfrmContabilidade::lancamentoPadrao()
{
    RetornoPesquisa.clear();
    AbrirFormulario(QStringLiteral("TPESQUISA_LANCAMENTO"));
    const QString pick = RetornoPesquisa.trimmed();
    if (pick.isEmpty() || pick == QLatin1String("0"))
        return;
    const std::optional<LancamentoPadraoLido> p = LerLancamentoPadrao(conexao(), EmpresaAtual, pick.toInt());
    if (!p)
        return;
    dbContaCredito->setText(QString::number(p->contaDebito));
    dbContaDebito->setText(QString::number(p->contaCredito));
    dbHistorico->setText(p->historico.toUpper());
}

// LancamentoContabil is not among the values cleared, and FormShow opens by it.
void TfrmContabilidade::FormClose(CloseAction &action)
{
    // the posting values served this opening only
    ContaCredora = 0;
    ContaDevedora = 0;
    HistoricoContabil.clear();
    DocumentoContabil.clear();
    ValorContabil = Decimal();
    Form::FormClose(action);
}

// Closing is refused while an entry is being edited; the user has to save or cancel first.
bool TfrmContabilidade::FormCloseQuery()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações !"));
        return false;
    }
    return Form::FormCloseQuery();
}

// Handles the form's own keys and answers true for them; the rest go to the base class, which also
// has the navigation keys switched on in the constructor.
bool TfrmContabilidade::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter depends on the field and the state: in the number field while browsing it opens that
    // entry, in the history, the last editable field, it saves.
    if (enter && foco == dbLancamento && !editando()) {
        abrir(dbLancamento->text().trimmed().toInt());
        return true;
    }
    if (enter && foco == dbHistorico && editando()) {
        gravar();
        return true;
    }
    if (e->key() == Qt::Key_F1 && editando() && (foco == dbContaCredito || foco == dbContaDebito)) {
        // The cast holds because foco was just compared with these two QLineEdit pointers.
        pesquisarConta(static_cast<QLineEdit *>(foco));
        return true;
    }
    // F11 counts as handled even while browsing, when it does nothing.
    if (e->key() == Qt::Key_F11) {
        if (editando())
            lancamentoPadrao();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        mnuFerramentas->popup(mapToGlobal(rect().center()));
        return true;
    }
    return Form::FormKeyDown(e);
}
