/*
 * Sets up the shared title form for payables and adds the looked-up names, the checks before a
 * save and the making of instalments from a payment plan. One side description feeds both the form
 * definition and the base constructor, so they agree on tables, columns and control names. Validar
 * is the gate: it checks the header against the database, has GerarParcelas fill PARCELA for a new
 * payable, then compares the instalments' sum with TOTAL. The Enter handlers change the same
 * Dados() and PARCELA datasets.
 */
#include "payable_form.h"

#include "payable_numbers.h"
#include "titles/payment_plan_installments.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"
#include "core/data/connection.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// the payable side of the titles
LadoTitulo ladoPagar()
{
    LadoTitulo l;
    l.tabela = "PAGAR";
    l.tabelaParcela = "PAGAR_PARCELA";
    l.tabelaBaixa = "PAGAR_BAIXA";
    l.colunaBaixado = "VALOR_PAGO";
    l.parte = "FORNECEDOR";
    l.controleParte = "dbFornecedor";
    l.pesquisaParte = "TPESQUISA_FORNECEDOR";
    l.controleNumero = "dbPagar";
    l.planoEmpresa = "PLANO_PAGAR";
    l.formBaixas = "TVISUALISAR_PAGAMENTO";
    l.dicaGrade = "Pressione Ctrl + R para consulta o pagamento da fatura.";
    l.rotuloTotal = "Total Calculado";
    l.painelTotal = "pnlTotalCalculado";
    l.nomeLancamento = "contas a pagar";
    l.prefixoAnotacao = "REF: ";
    l.parteInexistente = "Fornecedor Não encontrado !!!";
    l.enterSempreAvanca = true;
    l.tituloMaiusculo = true;
    // These are stored as function pointers and not called here, so building the description draws
    // no number from a generator.
    l.numeroTitulo = &NumeroPagar;
    l.numeroFatura = &NumeroFaturaPagar;
    l.liberarExclusao = &PedirLiberacaoSupervisor;
    // Held by address, so whoever reads through the description sees the current selection;
    // EnterNoNumero sets PagarSelecionado before it loads a payable.
    l.selecionado = &PagarSelecionado;
    l.faturaSelecionada = &FaturaPagar;
    // The column names must match those written by CalcularTitulo (NOME_FORNECEDOR, NOME_PLANO,
    // NOME_CENTRO_CUSTO); a rename has to be made in both places.
    l.nomes = {{"pnlFornecedor", "NOME_FORNECEDOR", 70},
               {"pnlEspecie", "NOME_ESPECIE", 50},
               {"pnlPlano", "NOME_PLANO", 100},
               {"pnlPlanoContas", "NOME_PLANO_CONTAS", 100},
               {"pnlCentroCusto", "NOME_CENTRO_CUSTO", 100},
               {"pnlDiaSemana", "DIA_SEMANA", 20, 120}};
    l.colunas = ColunasParcela("Descontos", 90);
    l.colunas.insert(l.colunas.end(), {
        {QStringLiteral("BOLETO"), QStringLiteral("Boleto (Nosso Número)"), true, 140},
        {QStringLiteral("LINHA_DIGITAVEL"), QStringLiteral("Linha Digitavél"), true, 260},
        {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"), false, 100},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), false, 120},
    });
    return l;
}

} // namespace

DefinicaoCadastro TLCT_PAGAR::definicao()
{
    const LadoTitulo lado = ladoPagar();
    DefinicaoCadastro d = DefinicaoTitulo("TLCT_PAGAR", "MANUTENÇÃO DE CONTAS A PAGAR", lado);
    // pnlCompra has to stay in this list: the constructor puts the purchase order button into the
    // panel of that name.
    d.campos = CamposTitulo(lado, "Fornecedor", {CampoTitulo("dbParcelas", "PARCELAS", "Parcelas", 50),
                                                  ComBusca(CampoTitulo("dbPlanoContas", "PLANO_CONTAS", "Plano Contas")),
                                                  PainelTitulo("pnlPlanoContas"),
                                                  CampoTitulo("dbCentroCusto", "CENTROCUSTO", "Centro Custo", 60),
                                                  PainelTitulo("pnlCentroCusto"),
                                                  CampoTitulo("dbCompra", "COMPRA", "Compra", 80),
                                                  PainelTitulo("pnlCompra")});
    return d;
}

TLCT_PAGAR::TLCT_PAGAR(Connection *conexao, QWidget *parent) : FormularioTitulo(definicao(), ladoPagar(), conexao, parent)
{
    dbPagar = caixaNumero();
    pnlTotalCalculado = painelTotal();
    // the purchase order of the payable
    cmdCompra = new QPushButton(QStringLiteral("..."), this);
    cmdCompra->setObjectName(QStringLiteral("cmdCompra"));
    cmdCompra->setMaximumWidth(30);
    connect(cmdCompra, &QPushButton::clicked, this, [this] {
        // The order's number goes into the shared CompraSelecionada before the form opens, so it
        // is already set while that form starts.
        CompraSelecionada = int(InteiroDoCampo(Dados(), "COMPRA"));
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
    });
    ColocarNoPainel(QStringLiteral("pnlCompra"), cmdCompra);
    // The stretch takes the free space after the button. The cast is unchecked, so the panel's
    // layout must be a box layout.
    if (QWidget *p = controle(QStringLiteral("pnlCompra")); p && p->layout())
        static_cast<QBoxLayout *>(p->layout())->addStretch(1);
}

TLCT_PAGAR::~TLCT_PAGAR() = default;

void TLCT_PAGAR::CalcularTitulo(ClientDataSet &ds)
{
    Connection &c = conexao();
    const long long fornecedor = InteiroDoCampo(ds, "FORNECEDOR");
    // Supplier 0 means none chosen yet and costs no query; it ends like an unknown supplier, with
    // an empty name.
    const auto f = fornecedor != 0 ? PrimeiraLinha(c, "SELECT RAZAO, PLANO_CONTAS FROM FORNECEDOR WHERE FORNECEDOR = :F",
                                                   {fornecedor})
                                   : std::nullopt;
    DefinirCampo(ds, "NOME_FORNECEDOR", f ? NomeProprio(TextoDoValor((*f)[0])) : QString());
    // the journal's credit of the payable is the supplier's account
    if (f)
        ContaCredora = int(dbvalue::toInt((*f)[1]));
    // Answers the first column of the first row, or an empty text when nothing matches, so the
    // panel does not keep the name of an earlier code.
    auto nome = [&](const char *sql, const QVariantList &valores) {
        const auto r = PrimeiraLinha(c, sql, valores);
        return r ? NomeProprio(TextoDoValor((*r)[0])) : QString();
    };
    DefinirCampo(ds, "NOME_PLANO",
                 nome("SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {InteiroDoCampo(ds, "PLANO")}));
    DefinirCampo(ds, "NOME_CENTRO_CUSTO",
                 nome("SELECT DESCRICAO FROM CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                      {EmpresaAtual, InteiroDoCampo(ds, "CENTROCUSTO")}));
}

void TLCT_PAGAR::NovoTitulo(ClientDataSet &dados)
{
    // A new payable starts without a purchase order and in cost centre 1, the code that Validar
    // creates when its cost centre check fails.
    DefinirCampo(dados, "COMPRA", 0);
    DefinirCampo(dados, "CENTROCUSTO", 1);
}

bool TLCT_PAGAR::Validar()
{
    // The checks stop at the first failure, each naming the control concerned. Header codes come
    // before the instalments because GerarParcelas reads the plan, the count and the total.
    ClientDataSet &t = Dados();
    Connection &c = conexao();
    auto existe = [&](const char *sql, const QVariantList &valores) { return PrimeiraLinha(c, sql, valores).has_value(); };
    if (!existe("SELECT 1 FROM FORNECEDOR WHERE FORNECEDOR = :F", {InteiroDoCampo(t, "FORNECEDOR")}))
        return recusar("Fornecedor não encontrado !", "dbFornecedor");
    if (t.FieldByName(QStringLiteral("TITULO")).AsString().trimmed().isEmpty())
        return recusar("Informe o número do documento !", "dbTitulo");
    if (DecimalDoCampo(t, "TOTAL").isZero())
        return recusar("Informe o total do documento !", "dbTotal");
    if (!existe("SELECT 1 FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                {EmpresaAtual, InteiroDoCampo(t, "PLANO_CONTAS")}))
        return recusar("Plano de Contas não encontrado !", "dbPlanoContas");
    if (!existe("SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {InteiroDoCampo(t, "PLANO")}))
        return recusar("Forma de Pagamento não encontrada !", "dbPlano");
    if (InteiroDoCampo(t, "PARCELAS") == 0)
        return recusar("Informe a quantidade de parcelas !", "dbParcelas");
    if (!existe("SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {InteiroDoCampo(t, "ESPECIE")}))
        return recusar("Espécie não encontrada !", "dbEspecie");
    if (!existe("SELECT 1 FROM CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO",
                {EmpresaAtual, InteiroDoCampo(t, "CENTROCUSTO")})) {
        recusar("Centro de Custos não encontrado !", "dbCentroCusto");
        // the default cost centre of a new payable, so that the next attempt finds it
        RepetirEmConflito(c, [&] {
            // The transaction opens inside the repeated lambda, so each attempt has one of its
            // own. MATCHING on EMPRESA and CODIGO keeps a repeat from inserting a second row.
            TransactionScope tx(c);
            ::Query q(&c);
            q.setSQL(QStringLiteral("UPDATE OR INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES "
                                    "(:EMPRESA, 1, 'Centro de Custos') MATCHING (EMPRESA, CODIGO)"));
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            ExecutarAguardando(q);
            tx.commit();
        });
        return false;
    }
    // a new payable's instalments come from its plan before the amounts are compared
    if (t.State() == DataSetState::Insert && !GerarParcelas())
        return false;
    // Also covers a payable that is being altered, for which GerarParcelas was not run: without
    // instalment rows there is nothing to compare or save.
    if (InteiroDoCampo(t, "PARCELAS") < 1 || !PARCELA.Active() || PARCELA.IsEmpty())
        return false;
    // Only an exact match passes. A TOTAL of 100.00 against instalments of 33.33 three times
    // leaves 0.01 and is refused; a sum above the total gives a negative difference and is refused
    // too.
    const Decimal diferenca = ArredondarDinheiro(DecimalDoCampo(t, "TOTAL") - SomaParcelas());
    if (!diferenca.isZero()) {
        Dialogs::Information(QStringLiteral("Diferença no valor das parcelas com o valor total !!!\rDiferença R$:") +
                             FormatFloat(QStringLiteral("###,##0.00"), diferenca));
        AbrirFormulario(QStringLiteral("TfrmErro_Parcelamento"));
        activateWindow();
        dbgParcela->setFocus();
        return false;
    }
    return true;
}

bool TLCT_PAGAR::GerarParcelas()
{
    ClientDataSet &t = Dados();
    // Existing rows are left alone, so a second save attempt neither duplicates the instalments
    // nor undoes amounts corrected by hand.
    if (PARCELA.Active() && !PARCELA.IsEmpty())
        return true;
    const int n = int(InteiroDoCampo(t, "PARCELAS"));
    if (n == 0)
        return recusar("Informe o número de parcelas", "dbParcelas");
    const auto plano =
        PrimeiraLinha(conexao(), "SELECT INTERVALOS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {InteiroDoCampo(t, "PLANO")});
    // The count comes from the payable, where the user may have changed it, and only the intervals
    // come from the plan; the other fields of the rule keep their defaults. A missing plan gives
    // empty intervals, which the next check judges together with the count.
    PlanoParcelas regra;
    regra.parcelas = n;
    regra.intervalos = plano ? TextoDoValor((*plano)[0]) : QString();
    if (!IntervalosDoPlanoValidos(n, regra.intervalos))
        return false;
    // The leading :: picks the free function, which this method of the same name would otherwise
    // hide. Due dates are based on EMISSAO, and each added row starts with BANCO 0.
    AcrescentarParcelas(::GerarParcelas(DecimalDoCampo(t, "TOTAL"), regra, t.FieldByName(QStringLiteral("EMISSAO")).AsDate()),
                        [](ClientDataSet &p) { DefinirCampo(p, "BANCO", 0); });
    SomaParcelas();
    return true;
}

void TLCT_PAGAR::EnterNoCampo(const QString &foco)
{
    // Only a new payable takes the count from the plan; a saved one already has instalments that
    // the count must go on describing.
    if (foco != QLatin1String("dbPlano") || Dados().State() != DataSetState::Insert)
        return;
    // Moves the typed text into the dataset first; otherwise PLANO would still hold the previous
    // plan and the lookup would bring the wrong count.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (const auto p = PrimeiraLinha(conexao(), "SELECT PARCELAS FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO",
                                     {InteiroDoCampo(Dados(), "PLANO")}))
        DefinirCampo(Dados(), "PARCELAS", (*p)[0]);
}

bool TLCT_PAGAR::EnterNoNumero(QKeyEvent *e)
{
    // Read before anything is cancelled, since cancelling the record may change what the box
    // shows.
    const int numero = NumeroDigitado(dbPagar);
    // A saved payable under alteration is not abandoned for another number; Enter gets the
    // register's ordinary handling.
    if (editando() && Dados().State() != DataSetState::Insert)
        return CadastroBase::FormKeyDown(e);
    if (Dados().State() == DataSetState::Insert) {
        // the unsaved payable is dropped for the one typed
        if (DadosEmEdicao(PARCELA))
            PARCELA.Cancel();
        // The instalments are dropped before their header: first a row still being edited, then
        // the pending rows, and last the payable itself.
        PARCELA.CancelUpdates();
        Dados().Cancel();
    }
    PagarSelecionado = numero;
    // Zero loads nothing, yet the key counts as handled.
    if (PagarSelecionado == 0)
        return true;
    // When the number does not exist, the user is told and the focus goes back to the number box
    // for another try.
    if (!AbrirPagar(PagarSelecionado)) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        activateWindow();
        dbPagar->setFocus();
    }
    return true;
}
