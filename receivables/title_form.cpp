/*
 * Declares the receivable side of the shared title form and adds what a receivable title needs of
 * its own. ladoReceber() describes that side as data and hooks, and both definicao() and the
 * constructor hand the description to FormularioTitulo, whose virtual methods the class then fills
 * in. Loading a title goes through TituloAberto to find the invoice of its order; saving a new one
 * goes through AntesDaGravacao to make its instalments from the payment plan. Validar and
 * GerarParcelas both compare the title's total with the sum of the instalments. Documents and
 * slips start from the menu that montarMenu builds.
 */
#include "title_form.h"

#include "installments.h"
#include "receivable_numbers.h"
#include "slips/slip_preparation.h"

#include "banking/slipkit/slip_title.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace
{

// the receivable side of the titles
LadoTitulo ladoReceber()
{
    // Built anew on each call, so the definition and the constructor each work on their own copy.
    LadoTitulo l;
    l.tabela = "RECEBER";
    l.tabelaParcela = "RECEBER_PARCELA";
    l.tabelaBaixa = "RECEBER_BAIXA";
    l.colunaBaixado = "VALOR_RECEBIDO";
    l.parte = "CLIENTE";
    l.controleParte = "dbCliente";
    l.pesquisaParte = "TPESQUISA_CLIENTE";
    l.controleNumero = "dbReceber";
    l.planoEmpresa = "PLANO_RECEBER";
    l.formBaixas = "TVISUALISAR_RECEBIMENTO";
    l.dicaGrade = "Pressione Ctrl + R para consulta o recebimento da fatura.";
    l.rotuloTotal = "Total Parcelas";
    l.painelTotal = "pnlTotalParcelas";
    l.nomeLancamento = "contas a receber";
    l.prefixoAnotacao = "REF : ";
    l.parteInexistente = "Cliente não encontrado !!!";
    l.parteAoAlterar = true;
    l.travaParte = true;
    l.cobrancaNaParcela = true;
    l.numeroTitulo = &NumeroReceber;
    l.numeroFatura = &NumeroFaturaReceber;
    // Wrapped in a lambda so that the release is asked for when the hook runs, not while this
    // description is being filled in.
    l.liberarExclusao = [] { return PedirLiberacao(); };
    // Addresses of shared variables, not values: what EnterNoNumero writes to ReceberSelecionado
    // is what the holder of this pointer reads.
    l.selecionado = &ReceberSelecionado;
    l.faturaSelecionada = &FaturaReceber;
    // NOME_CLIENTE and NOME_PLANO are filled in by CalcularTitulo, so a field renamed here must be
    // renamed there as well.
    l.nomes = {{"pnlCliente", "NOME_CLIENTE", 70},
               {"pnlEspecie", "NOME_ESPECIE", 50},
               {"pnlPlano", "NOME_PLANO", 100},
               {"pnlPlanoContas", "NOME_PLANO_CONTAS", 100},
               {"pnlDiaSemana", "DIA_SEMANA", 20, 120}};
    // The common instalment columns come first and the receivable ones are appended. TAXA and
    // TOTAL_RECEBIDO are no table columns: the constructor adds them as calculated fields and
    // CalcularParcela gives them their values.
    l.colunas = ColunasParcela("Desconto até Vencimento", 160);
    l.colunas.insert(l.colunas.end(), {
        {QStringLiteral("TAXA"), QStringLiteral("Taxa Cobrança"), false, 90},
        {QStringLiteral("TOTAL_RECEBIDO"), QStringLiteral("Valor Recebido"), false, 100},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), false, 120},
    });
    return l;
}

} // namespace

// Static because the constructor needs the result for its base class, before there is an object to
// call it on.
DefinicaoCadastro TLCT_RECEBER::definicao()
{
    const LadoTitulo lado = ladoReceber();
    DefinicaoCadastro d = DefinicaoTitulo("TLCT_RECEBER", "MANUTENÇÃO DE CONTAS A RECEBER", lado);
    // Only the key hint; the F10 action itself is created in the constructor.
    d.teclas << QStringLiteral("F10 - Ferramentas");
    // the document's shape: the header in columns, the instalment grid
    // taking the width and the height left, the instalments' total below it
    d.campos = CamposTitulo(lado, "Cliente", {ComBusca(CampoTitulo("dbPlanoContas", "PLANO_CONTAS", "Plano Contas")),
                                               PainelTitulo("pnlPlanoContas")});
    return d;
}

// The base constructor runs first with the definition and the side description. The body then
// picks up the widgets it made, declares the calculated fields and adds the receivable actions.
TLCT_RECEBER::TLCT_RECEBER(Connection *conexao, QWidget *parent)
    : FormularioTitulo(definicao(), ladoReceber(), conexao, parent)
{
    dbReceber = caixaNumero();
    pnlTotalParcelas = painelTotal();
    // These fields must exist under the exact names CalcularParcela writes to. Both are decimals
    // with two places.
    PARCELA.AddCalculatedField(QStringLiteral("TOTAL_RECEBIDO"), FieldType::Decimal, 18, 2);
    PARCELA.AddCalculatedField(QStringLiteral("TAXA"), FieldType::Decimal, 18, 2);
    // Holds the number of instalments of the payment plan, taken from FORMAPGTO in CalcularTitulo,
    // not a count of the rows in the grid.
    Dados().AddCalculatedField(QStringLiteral("PARCELAS"), FieldType::Integer);
    montarBotoesBoleto();
    // The number 10 is the handle by which AtualizarTela finds this action again through acao(10),
    // so the two must change together.
    Action *ferramentas = ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("Ferra&mentas"), 10,
                                                 QKeySequence(Qt::Key_F10), true);
    ferramentas->OnExecute = [this](Action &) {
        // The menu is held back while the title is being edited, the same condition under which
        // AtualizarTela disables the action.
        if (!editando())
            MostrarMenuRapido();
    };
    TB_OPCAO->addAction(ferramentas);
    montarMenu();
}

TLCT_RECEBER::~TLCT_RECEBER() = default;

// Fills the looked-up fields of the title with one query for the customer and one for the plan. A
// code that finds no row gives an empty name instead of keeping the previous one.
void TLCT_RECEBER::CalcularTitulo(ClientDataSet &ds)
{
    Connection &c = conexao();
    const long long cliente = InteiroDoCampo(ds, "CLIENTE");
    // Code 0 counts as no customer and saves the query.
    const auto razao = cliente != 0 ? PrimeiraLinha(c, "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE", {cliente})
                                    : std::nullopt;
    DefinirCampo(ds, "NOME_CLIENTE", razao ? NomeProprio(TextoDoValor((*razao)[0])) : QString());
    const auto plano = PrimeiraLinha(c, "SELECT DESCRICAO, PARCELAS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO",
                                     {InteiroDoCampo(ds, "PLANO")});
    DefinirCampo(ds, "NOME_PLANO", plano ? NomeProprio(TextoDoValor((*plano)[0])) : QString());
    // Null, not 0, when the plan does not exist, so a missing plan can be told from one with a
    // count of 0.
    DefinirCampo(ds, "PARCELAS", plano ? (*plano)[1] : QVariant());
}

// Runs for an instalment row and may read its slip setup from the database, so anything added here
// is paid for row by row.
void TLCT_RECEBER::CalcularParcela(ClientDataSet &ds)
{
    DefinirCampo(ds, "TOTAL_RECEBIDO", QVariant::fromValue(DecimalDoCampo(ds, "VALOR_RECEBIDO")));
    // the collection fee of the instalment's slip setup
    const long long cobranca = InteiroDoCampo(ds, "CODIGO_COBRANCA");
    // Without a collection code, or without a setup for it in the working company, the fee falls
    // back to a default Decimal.
    const auto setup = cobranca != 0 ? LerSetupBoleto(conexao(), EmpresaAtual, int(cobranca)) : std::nullopt;
    DefinirCampo(ds, "TAXA", QVariant::fromValue(setup ? setup->taxaCobranca : Decimal()));
}

// Builds the F10 menu from a table of entries. Object names are set so that each action can be
// found by name.
void TLCT_RECEBER::montarMenu()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    using Documento = void (TLCT_RECEBER::*)();
    // An entry with a null member pointer prints no document; the loop connects it to GerarBoletos
    // instead.
    const struct {
        const char *nome, *texto;
        Documento documento;
    } entradas[] = {{"MNUDuplicata", "&A - Emitir Duplicata Comercial - Modelo", &TLCT_RECEBER::EmitirDuplicata},
                    {"MNUCarnet", "&B - Carnet de Pagamento", &TLCT_RECEBER::Carnet},
                    {"MNUGerarBoleto", "&C - Gerar Boleto", nullptr},
                    {"MNUPromissoria", "&D - Nota Promissória", &TLCT_RECEBER::NotaPromissoria},
                    {"MNUPromissoriaA4", "&E - Nota Promissória A4", &TLCT_RECEBER::NotaPromissaoA4},
                    {"MNUPromissoriaContinuo", "&F - Nota Promissória Formulário Continuo", &TLCT_RECEBER::NPContinuo},
                    {"MNUEmitirDuplicataComercialModeloII", "&H - Emitir Duplicata Comercial - Modelo II",
                     &TLCT_RECEBER::DuplicataComercialII},
                    {"MNUDestinatrio", "&I - Envelope - Destinatário", &TLCT_RECEBER::CartaDestino},
                    {"MNUEmitente", "&J - Envelope - Emitente", &TLCT_RECEBER::CartaRemetente}};
    for (const auto &e : entradas) {
        // The labels carry accents and are read as UTF-8; the object names are plain ASCII.
        QAction *a = MNURapido->addAction(QString::fromUtf8(e.texto));
        a->setObjectName(QString::fromLatin1(e.nome));
        if (!e.documento) {
            connect(a, &QAction::triggered, this, [this] { GerarBoletos(); });
            continue;
        }
        // The member pointer is copied into the lambda: the table is local to this method and is
        // gone by the time the action is triggered.
        connect(a, &QAction::triggered, this, [this, d = e.documento] { (this->*d)(); });
    }
    // Added after the loop, so it stands at the bottom of the menu although its letter is G.
    QAction *matricial = MNURapido->addAction(QStringLiteral("&G - Emitir Boleto Bancário Matricial"));
    matricial->setObjectName(QStringLiteral("MNUAEmitirBoletoBancario"));
    connect(matricial, &QAction::triggered, this, [this] { MNUAEmitirBoletoBancarioClick(); });
}

void TLCT_RECEBER::MostrarMenuRapido()
{
    // With no title loaded there is nothing to print, so no menu appears. The point is in screen
    // coordinates, and popup() returns at once: callers go on while the menu is still open.
    if (Dados().Active() && !Dados().IsEmpty())
        MNURapido->popup(QPoint(500, 120));
}

void TLCT_RECEBER::AtualizarTela()
{
    // The base refreshes its own state first, so the F10 setting below is the one that stays.
    FormularioTitulo::AtualizarTela();
    if (Action *a = acao(10))
        a->setEnabled(!editando());
}

// A title that was not found passes order 0, which empties the invoice fields.
void TLCT_RECEBER::TituloAberto(bool achou) { PesquisaNF(achou ? int(InteiroDoCampo(Dados(), "PEDIDO")) : 0); }

void TLCT_RECEBER::PesquisaNF(int pedido)
{
    // Cleared before anything else, so a title without an order, or whose order has no valid
    // invoice, never shows the invoice of the title loaded before it.
    NumeroNFTitulo.clear();
    ChaveNFeTitulo.clear();
    if (pedido == 0)
        return;
    // Cancelled invoices are left out. Should the order have several others, only the first row is
    // used.
    if (const auto r = PrimeiraLinha(conexao(),
                             "select nf,chave from nf_saida where empresa = :empresa and pedido = :pedido and "
                             "cancelada = 'N' ",
                             {EmpresaAtual, pedido})) {
        NumeroNFTitulo = TextoDoValor((*r)[0]);
        ChaveNFeTitulo = TextoDoValor((*r)[1]);
    }
}

void TLCT_RECEBER::NovoTitulo(ClientDataSet &)
{
    NumeroNFTitulo.clear();
    ChaveNFeTitulo.clear();
}

// Checks the header fields first and the sum of the instalments last. A refusal names one problem
// and the control it belongs to.
bool TLCT_RECEBER::Validar()
{
    ClientDataSet &t = Dados();
    Connection &c = conexao();
    struct Verificacao {
        bool ok;
        const char *mensagem;
        const char *controle;
    };
    const long long planoContas = InteiroDoCampo(t, "PLANO_CONTAS");
    // All conditions, with their four lookups, are evaluated while this array is built; the loop
    // below then reports the first that failed. The order of the entries is therefore the order in
    // which the user is told.
    const Verificacao verificacoes[] = {
        {PrimeiraLinha(c, "SELECT 1 FROM CLIENTE WHERE CLIENTE = :CLIENTE", {InteiroDoCampo(t, "CLIENTE")}).has_value(),
         "Cliente não encontrado !", "dbCliente"},
        {!t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().isEmpty(), "Informe o número do documento !",
         "dbTitulo"},
        {!DecimalDoCampo(t, "TOTAL").isZero(), "Informe o total do documento !", "dbTotal"},
        {PrimeiraLinha(c, "SELECT 1 FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
               {EmpresaAtual, planoContas})
             .has_value(),
         "Plano de Contas não encontrado !", "dbPlanoContas"},
        {PrimeiraLinha(c, "SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {InteiroDoCampo(t, "PLANO")}).has_value(),
         "Forma de Pagamento não encontrada !", "dbPlano"},
        {PrimeiraLinha(c, "SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {InteiroDoCampo(t, "ESPECIE")}).has_value(),
         "Espécie não encontrada !", "dbEspecie"},
    };
    for (const Verificacao &v : verificacoes)
        if (!v.ok)
            return recusar(v.mensagem, v.controle);
    // Rounded to money before the test, so that only a real difference counts: a total of 100.00
    // against instalments of 99.99 leaves 0.01 and stops the save.
    const Decimal diferenca = ArredondarDinheiro(DecimalDoCampo(t, "TOTAL") - SomaParcelas());
    // A title being inserted passes even with a difference, because its instalments are made later
    // by GerarParcelas. For an existing title the focus goes to the grid, where the values are
    // corrected.
    if (!diferenca.isZero() && t.State() != DataSetState::Insert) {
        AbrirFormulario(QStringLiteral("TfrmErro_Parcelamento"));
        activateWindow();
        dbgParcela->setFocus();
        return false;
    }
    return true;
}

// Makes the instalments from the plan's count and intervals, the title's total and its issue date.
// The rows go into PARCELA through AcrescentarParcelas.
bool TLCT_RECEBER::GerarParcelas()
{
    ClientDataSet &t = Dados();
    // Instalments already there are kept as they are, so a second call does not double them.
    if (PARCELA.Active() && !PARCELA.IsEmpty())
        return true;
    const auto plano = PrimeiraLinha(conexao(), "SELECT PARCELAS, INTERVALOS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO",
                                     {InteiroDoCampo(t, "PLANO")});
    // A missing plan or a null count becomes 0 instalments, and a missing plan also gives empty
    // intervals; IntervalosDoPlanoValidos decides on both before any row is made.
    const int n = plano && !dbvalue::isNull((*plano)[0]) ? int(dbvalue::toInt((*plano)[0])) : 0;
    const QString intervalos = plano ? TextoDoValor((*plano)[1]) : QString();
    if (!IntervalosDoPlanoValidos(n, intervalos))
        return false;
    const auto especie = PrimeiraLinha(conexao(), "SELECT CODIGO_COBRANCA, BANCO FROM ESPECIE WHERE ESPECIE = :ESPECIE",
                                       {InteiroDoCampo(t, "ESPECIE")});
    // The document kind supplies collection code and bank for every new instalment. The collection
    // code may stay null, while a missing bank is stored as 0.
    const QVariant cobranca = especie ? (*especie)[0] : QVariant();
    const QVariant banco = especie && !dbvalue::isNull((*especie)[1]) ? (*especie)[1] : QVariant(0);
    AcrescentarParcelas(ParcelasDoTitulo(DecimalDoCampo(t, "TOTAL"), n, intervalos,
                                         t.FieldByName(QStringLiteral("EMISSAO")).AsDate()),
                        [&](ClientDataSet &p) {
                            DefinirCampo(p, "CODIGO_COBRANCA", cobranca);
                            DefinirCampo(p, "BANCO", banco);
                        });
    // A difference here is shown but does not stop the save: the rows exist and the method still
    // returns true, unlike the same test in Validar.
    if (!ArredondarDinheiro(DecimalDoCampo(t, "TOTAL") - SomaParcelas()).isZero()) {
        AbrirFormulario(QStringLiteral("TfrmErro_Parcelamento"));
        activateWindow();
    }
    return true;
}

// For an existing title the left side is already true, so GerarParcelas is not called; for a new
// one its false is passed on as the answer.
bool TLCT_RECEBER::AntesDaGravacao(bool novo) { return !novo || GerarParcelas(); }

void TLCT_RECEBER::DepoisDaGravacao(bool atualizouCliente)
{
    if (atualizouCliente)
        MostrarMenuRapido();
}

bool TLCT_RECEBER::TeclaNaGrade(QKeyEvent *e)
{
    // Tests only that Ctrl is among the modifiers, so Ctrl+Shift+T counts too. False leaves any
    // other key to the caller.
    if (!(e->modifiers() & Qt::ControlModifier) || e->key() != Qt::Key_T)
        return false;
    // the bank-slip run from the current instalment on
    ImprimirBoletos();
    return true;
}

// Loads the title whose number was typed. True means the key is used up, also when nothing was
// loaded.
bool TLCT_RECEBER::EnterNoNumero(QKeyEvent *e)
{
    // While inserting, Enter loads nothing. The qualified call goes straight to the handler of
    // CadastroBase, without virtual dispatch.
    if (Dados().State() == DataSetState::Insert)
        return CadastroBase::FormKeyDown(e);
    // Read before PodeDescartar, so nothing that happens there to the box can change the number
    // used below.
    const int numero = NumeroDigitado(dbReceber);
    if (!PodeDescartar())
        return true;
    // Number 0 is still written to the shared selection, but no title is opened for it.
    ReceberSelecionado = numero;
    if (ReceberSelecionado == 0)
        return true;
    if (!AbrirTitulo(ReceberSelecionado)) {
        // After the notice the window is brought forward and the focus returns to the number box,
        // ready for another number.
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        activateWindow();
        dbReceber->setFocus();
        return true;
    }
    MostrarMenuRapido();
    return true;
}
