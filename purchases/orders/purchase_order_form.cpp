/*
 * Runs the purchase order form: a header row, its item lines, and the actions on a saved order
 * such as approval, payables, return, printing and e-mail. Opening goes through AbrirCompra, which
 * loads the header, then the lines, then the total and the buttons. Typed line values pass through
 * the pricing rules into ITEM and are summed again; saving puts that sum in the header before the
 * rows are written. Approval, return, cancellation and closing work on the stored order, so the
 * form reads it again afterwards. Other forms are driven through globals set just before they are
 * launched, and they reach this one through Aberto().
 */
#include "purchase_order_form.h"

#include "purchase_order_approval.h"
#include "purchase_order_closing.h"
#include "purchase_order_prints.h"
#include "purchase_order_rules.h"

#include "purchases/purchase_document_steps.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"
#include "core/utils/text_routines.h"
#include "registers/tax_searches.h"
#include "registers/tax_set_lookup.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <optional>

namespace
{

// Points to the order form that other forms should work with, and does not own it. The latest form
// built takes the place. Closing or destroying a form clears the pointer only if it still names
// that form, so an older form going away does not unregister a newer one.
TLCT_COMPRA *aberto = nullptr;


CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura, {});
}

CampoCadastro painel(const char *nome, const char *rotulo = "")
{
    return PainelProprio(QString::fromLatin1(nome), {}, QString::fromUtf8(rotulo));
}

CampoCadastro exibe(const char *controle, const char *coluna, const char *rotulo, int largura = 120)
{
    return SoExibe(campo(controle, coluna, rotulo, largura));
}

QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

// Fetches a display name for a code. The statement must select the name as its first column, and a
// code without a row gives an empty text, which clears the name beside the field.
QString nomeDe(Connection &c, const char *sql, const QVariantList &valores)
{
    const auto r = PrimeiraLinha(c, sql, valores);
    return r ? NomeProprio(TextoDoValor((*r)[0])) : QString();
}

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

// the product row of a line, as the item lookup reads it (active products only)
const char *const kSqlProduto =
    "SELECT P.DESCRICAO, P.CODIGOBARRAS, P.CODIGO_NCM, P.GRUPO_TRIBUTACAO, MA.DESCRICAO AS MARCA, "
    "G.DESCRICAO AS GRUPO, M.DESCRICAO AS MEDIDA, P.REFERENCIA, P.ESTOQUE, P.PRECO_COMPRA, "
    "M.QTDD_EMBALAGEM, P.CONVERTER, P.CONVERTER_FATOR FROM PRODUTO P "
    "JOIN MARCA MA ON MA.MARCA = P.MARCA JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA JOIN GRUPO G ON G.GRUPO = P.GRUPO "
    "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO AND P.ATIVO = 'S'";

// the header's code fields: the lookup that says whether a code exists
struct CodigoCabecalho {
    // One row describes a header code completely: its control, its column, the search form that
    // lists it and the query that proves it exists. The same table drives the searches, the check
    // on Enter and the check before saving.
    const char *controle, *coluna, *pesquisa, *sql;
    // Must agree with the query text: true means the query has :EMPRESA first and then the code,
    // false means the code alone. codigoExiste binds one or two values according to this flag.
    bool porEmpresa;
    const char *naoEncontrado; // Validar's message
};
// The order of the rows is the order in which Validar checks them, so it decides which missing
// code is reported first.
const CodigoCabecalho kCodigos[] = {
    {"dbTransacao", "TRANSACAO", "TPESQUISA_TRANSACAO_ENTRADA",
     // a purchase comes in: an outbound transaction is refused as well
     "SELECT 1 FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :CODIGO AND TIPO = 'E'", true,
     "Transação de entrada não encontrada !!!"},
    {"dbFornecedor", "FORNECEDOR", "TPESQUISA_FORNECEDOR", "SELECT 1 FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO", false,
     "Fornecedor não encontrado !!!"},
    {"dbPlano", "PLANO", "TPESQUISA_FORMAPGTO", "SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :CODIGO", false,
     "Plano de Pagamento não encontrado !!!"},
    {"dbEspecie", "ESPECIE", "TPESQUISA_ESPECIE", "SELECT 1 FROM ESPECIE WHERE ESPECIE = :CODIGO", false,
     "Espécie não encontrada !!!"},
    {"dbTransportador", "TRANSPORTADOR", "TPESQUISA_TRANSPORTADOR",
     "SELECT 1 FROM TRANSPORTADOR WHERE TRANSPORTADOR = :CODIGO", false, "Transportador não encontrado !!!"},
    {"dbComprador", "COMPRADOR", "TPESQUISA_COMPRADOR",
     "SELECT 1 FROM COMPRADOR WHERE EMPRESA = :EMPRESA AND COMPRADOR = :CODIGO", true, "Comprador não encontrado !!!"},
};

// The queries select a constant, because the presence of a row is the whole answer.
bool codigoExiste(Connection &c, const CodigoCabecalho &cod, long long codigo)
{
    return cod.porEmpresa ? PrimeiraLinha(c, cod.sql, {EmpresaAtual, codigo}).has_value()
                          : PrimeiraLinha(c, cod.sql, {codigo}).has_value();
}

// Filled by position: quantity, unit price, discount per unit, discount percentage, line total.
// gravarValores is the way back, after one of the pricing rules has adjusted the set.
ValoresItemCompra valoresDe(ClientDataSet &i)
{
    return {DecimalDoCampo(i, "QUANT"), DecimalDoCampo(i, "VALOR_UNIT"), DecimalDoCampo(i, "DESCONTO"), DecimalDoCampo(i, "PERCENTUAL_DESCONTO"),
            DecimalDoCampo(i, "TOTAL")};
}

// The quantity is left out because it is not among the values the rules hand back. The dataset
// must already be in edit or insert, so callers outside an edit call Edit first.
void gravarValores(ClientDataSet &i, const ValoresItemCompra &v)
{
    DefinirCampo(i, "VALOR_UNIT", dec(v.valorUnit));
    DefinirCampo(i, "DESCONTO", dec(v.desconto));
    DefinirCampo(i, "PERCENTUAL_DESCONTO", dec(v.percentual));
    DefinirCampo(i, "TOTAL", dec(v.total));
}

} // namespace

// Lays out the header, including empty panels that montarTela fills later by name. A panel renamed
// here must be renamed there as well, or its name display loses its place.
DefinicaoCadastro TLCT_COMPRA::definicao()
{
    // the number is drawn from GEN_COMPRA when a new order starts
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TLCT_COMPRA"), QStringLiteral("Compras"),
                                             QStringLiteral("COMPRA"), QStringLiteral("COMPRA"));
    d.campoNome = QStringLiteral("FORNECEDOR");
    d.auditoria = {QStringLiteral("LANCTO_USUARIO"), QStringLiteral("LANCTO_TERMINAL"), QStringLiteral("LANCTO_DATA"),
                   QStringLiteral("LANCTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.focoNovo = QStringLiteral("dbEmissao");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F8 - Imprimir"),
                QStringLiteral("F9 - Sair"),     QStringLiteral("F10 - Ferramentas"),
                QStringLiteral("F11 - Formação Preço")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Data Emissão", 90);
    emissao.mascara = kMascaraData;
    CampoCadastro previsao = campo("dbPrevisao", "PREVISAO_CHEGADA", "Previsão Chegada", 90);
    previsao.mascara = kMascaraData;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "Anotações", 500);
    anotacao.linhas = 3;
    anotacao.maiusculas = false;
    CampoCadastro grade = painel("pnlItens");
    grade.preenche = true;
    CampoCadastro lateral = exibe("dbUsuario", "LANCTO_USUARIO", "Usuário", 160);
    lateral.novaColuna = true;
    d.campos = {painel("pnlPedido", "Pedido Compra"),
                campo("dbFilial", "FILIAL", "Filial", 60),
                emissao,
                painel("pnlDiaEmissao"),
                ComBusca(campo("dbFornecedor", "FORNECEDOR", "Fornecedor")),
                painel("pnlFornecedor"),
                painel("pnlCidade", "Cidade"),
                ComBusca(campo("dbTransacao", "TRANSACAO", "Transação")),
                painel("pnlTransacao"),
                ComBusca(campo("dbPlano", "PLANO", "Plano Pagamento")),
                painel("pnlPlano"),
                ComBusca(campo("dbEspecie", "ESPECIE", "Espécie")),
                painel("pnlEspecie"),
                previsao,
                painel("pnlDiaPrevisao"),
                ComBusca(campo("dbTransportador", "TRANSPORTADOR", "Transportador")),
                painel("pnlTransportador"),
                ComBusca(campo("dbComprador", "COMPRADOR", "Comprador")),
                painel("pnlComprador"),
                lateral,
                exibe("dbTerminal", "LANCTO_TERMINAL", "Terminal", 160),
                exibe("dbData", "LANCTO_DATA", "Data", 100),
                exibe("dbHora", "LANCTO_HORA", "Hora", 100),
                painel("pnlSituacao", "Situação"),
                grade,
                painel("pnlDetalhe"),
                anotacao,
                painel("pnlRodape")};
    return d;
}

DefinicaoDocumento TLCT_COMPRA::documento()
{
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbCompra"), QStringLiteral("pnlPedido"),
                                             QStringLiteral("COMPRA"), QStringLiteral("COMPRA"), QStringLiteral("GEN_COMPRA"),
                                             "SELECT MAX(COMPRA) AS ULTIMO FROM COMPRA WHERE EMPRESA = :EMPRESA");
    // Hands the code table to the base document form, so a new header code needs one new row in
    // kCodigos rather than separate changes for searching and validating.
    d.codigos = CodigosDe(kCodigos);
    d.memos = {QStringLiteral("dbAnotacao")};
    d.buscaSemLinhas = true; // the product search adds the lines itself
    d.confirmaExclusao = QStringLiteral("Confirma a exclusão ? ");
    return d;
}

// The lines have their own chain beside the header: SQL_ITEM reads them, DSP_ITEM knows the table
// and key, and ITEM holds the rows being edited. Calculated fields and their handlers are set up
// before montarTela binds controls to them, and the form makes itself known through aberto once it
// is fully built.
TLCT_COMPRA::TLCT_COMPRA(Connection *conexao, QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao, parent), SQL_ITEM(&ConexaoDoFormulario(conexao)), DSP_ITEM(&SQL_ITEM),
      ITEM(&DSP_ITEM)
{
    SQL_ITEM.setSQL(QStringLiteral("SELECT * FROM COMPRA_ITEM WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA ORDER BY ITEM"));
    DSP_ITEM.tableName = QStringLiteral("COMPRA_ITEM");
    DSP_ITEM.keyFields = {QStringLiteral("COMPRA"), QStringLiteral("ITEM")};
    ITEM.Name = QStringLiteral("COMPRA_ITEM");
    for (const char *f : {"DESCRICAO", "MEDIDA", "MARCA", "GRUPO", "CODIGO_NCM", "GT", "EAN13", "CONVERTER"})
        ITEM.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 200);
    // These carry six decimals, against two for the header's percentages and total, because
    // conversion factors and converted quantities need more than money does.
    for (const char *f : {"FATOR_CONVERSAO", "QTD_CONVERTIDA", "FATOR", "VALOR_COM_DESCONTO", "ESTOQUE"})
        ITEM.AddCalculatedField(QString::fromLatin1(f), FieldType::Decimal, 18, 6);
    ITEM.OnCalcFields = [this](ClientDataSet &ds) { calcularItem(ds); };

    ClientDataSet &t = Dados();
    for (const char *f : {"NOME_SITUACAO", "NOME_TRANSACAO", "DIA_SEMANA_EMISSAO", "DIA_SEMANA_PREV_CHEGADA",
                          "NOME_FORNECEDOR", "NOME_CIDADE", "NOME_UF", "NOME_PLANO", "NOME_ESPECIE",
                          "NOME_TRANSPORTADOR", "NOME_COMPRADOR"})
        t.AddCalculatedField(QString::fromLatin1(f), FieldType::String, 100);
    for (const char *f : {"PDESCONTO", "PFRETE", "TOTAL_CALCULADO"})
        t.AddCalculatedField(QString::fromLatin1(f), FieldType::Decimal, 18, 2);
    t.OnCalcFields = [this](ClientDataSet &ds) { calcularCompra(ds); };
    montarTela();
    montarMenu();
    aberto = this;
}

// Covers a form destroyed without passing through FormClose. Without it, Aberto() would hand out a
// pointer to a deleted form.
TLCT_COMPRA::~TLCT_COMPRA()
{
    if (aberto == this)
        aberto = nullptr;
}

// Answers null when no order form is open, so callers must test it on each use and should not keep
// the pointer.
TLCT_COMPRA *TLCT_COMPRA::Aberto() { return aberto; }

// Fills the names, weekdays and totals shown beside the header's codes, querying the database as
// it goes. It also has effects outside the row: it sets ContaDevedora from the transaction and
// DigitoCFOP from the supplier's state. Code that reads those globals therefore depends on the
// last header calculated.
void TLCT_COMPRA::calcularCompra(ClientDataSet &ds)
{
    Connection &c = conexao();
    DefinirCampo(ds, "NOME_SITUACAO", NomeSituacaoCompra(ds.FieldByName(QStringLiteral("SITUACAO")).AsString()));
    // The fallback row holds two nulls, so both positions can be read below even when the
    // transaction does not exist. The description then comes from a null, and the debit account
    // becomes 0.
    const Row transacao = PrimeiraLinha(c, "SELECT DESCRICAO, CONTA_DEBITO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :T",
                                        {EmpresaAtual, InteiroDoCampo(ds, "TRANSACAO")})
                              .value_or(Row{QVariant(), QVariant()});
    DefinirCampo(ds, "NOME_TRANSACAO", TextoDoValor(transacao[0]));
    // the journal entry of the order's payables debits the transaction's account
    ContaDevedora = dbvalue::isNull(transacao[1]) ? 0 : transacao[1].toInt();
    const Field &emissao = ds.FieldByName(QStringLiteral("EMISSAO"));
    DefinirCampo(ds, "DIA_SEMANA_EMISSAO", emissao.IsNull() ? QString() : DiaSemana(emissao.AsDate()));
    const Field &previsao = ds.FieldByName(QStringLiteral("PREVISAO_CHEGADA"));
    DefinirCampo(ds, "DIA_SEMANA_PREV_CHEGADA", previsao.IsNull() ? QString() : DiaSemana(previsao.AsDate()));
    const long long fornecedor = InteiroDoCampo(ds, "FORNECEDOR");
    // The left join keeps a supplier that has no city: the name still appears, and the city and
    // state come back as null. A supplier code of 0 skips the query.
    const auto f = fornecedor ? PrimeiraLinha(c,
                                      "SELECT F.RAZAO, C.DESCRICAO, C.UF FROM FORNECEDOR F LEFT JOIN CIDADE C ON "
                                      "C.CIDADE = F.CIDADE WHERE F.FORNECEDOR = :F",
                                      {fornecedor})
                              : std::nullopt;
    DefinirCampo(ds, "NOME_FORNECEDOR", f ? TextoDoValor((*f)[0]) : QString());
    DefinirCampo(ds, "NOME_CIDADE", f ? NomeProprio(TextoDoValor((*f)[1])) : QString());
    DefinirCampo(ds, "NOME_UF", f ? TextoDoValor((*f)[2]) : QString());
    // the inbound CFOP searches list the operations of the supplier's
    // location; an order without a supplier keeps the digit it found
    if (f)
        DigitoCFOP = DigitoCFOPEntrada(TextoDoValor((*f)[2]), EmpresaUF);
    DefinirCampo(ds, "NOME_PLANO", nomeDe(c, "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :P", {InteiroDoCampo(ds, "PLANO")}));
    DefinirCampo(ds, "NOME_ESPECIE", nomeDe(c, "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :E", {InteiroDoCampo(ds, "ESPECIE")}));
    DefinirCampo(ds, "NOME_TRANSPORTADOR",
            nomeDe(c, "SELECT NOME FROM TRANSPORTADOR WHERE TRANSPORTADOR = :T", {InteiroDoCampo(ds, "TRANSPORTADOR")}));
    DefinirCampo(ds, "NOME_COMPRADOR",
            nomeDe(c, "SELECT NOME FROM COMPRADOR WHERE EMPRESA = :EMPRESA AND COMPRADOR = :C",
                   {EmpresaAtual, InteiroDoCampo(ds, "COMPRADOR")}));
    // Same six values in the same positions as in the closing dialog, so both show the same
    // percentages and total for one order.
    const ValoresCompra v{DecimalDoCampo(ds, "TOTAL_PRODUTO"), DecimalDoCampo(ds, "DESCONTO"), DecimalDoCampo(ds, "FRETE"),
                          DecimalDoCampo(ds, "SEGURO"),        DecimalDoCampo(ds, "OUTRAS_DEPESAS"), DecimalDoCampo(ds, "ENTRADA")};
    DefinirCampo(ds, "PDESCONTO", dec(PercentualDescontoCompra(v)));
    DefinirCampo(ds, "PFRETE", dec(PercentualFreteCompra(v)));
    DefinirCampo(ds, "TOTAL_CALCULADO", dec(TotalCalculadoCompra(v)));
}

// Fills the product details of a line from a single read of kSqlProduto. The numbers below are
// column positions in that SELECT, so a column inserted in the middle shifts them all. An inactive
// product is not found by that query, and its line shows blank texts and zeros.
void TLCT_COMPRA::calcularItem(ClientDataSet &ds)
{
    const long long produto = InteiroDoCampo(ds, "PRODUTO");
    // A freshly added line has product 0, so the query is skipped until a product is typed.
    const auto p = produto ? PrimeiraLinha(conexao(), kSqlProduto, {EmpresaAtual, produto}) : std::nullopt;
    auto texto = [&](int i) { return p ? NomeProprio(TextoDoValor((*p)[i])) : QString(); };
    // A missing product and a null column both give zero, which lets the conversions below work
    // without further tests.
    auto numero = [&](int i) { return p && !dbvalue::isNull((*p)[i]) ? dbvalue::toDecimal((*p)[i]) : Decimal(); };
    DefinirCampo(ds, "DESCRICAO", p ? TextoDoValor((*p)[0]) : QString());
    DefinirCampo(ds, "EAN13", p ? TextoDoValor((*p)[1]) : QString());
    DefinirCampo(ds, "CODIGO_NCM", p ? TextoDoValor((*p)[2]) : QString());
    DefinirCampo(ds, "GT", p ? TextoDoValor((*p)[3]) : QString());
    DefinirCampo(ds, "MARCA", texto(4));
    DefinirCampo(ds, "GRUPO", texto(5));
    DefinirCampo(ds, "MEDIDA", texto(6));
    // Stock is shown in whole units, with halves going to the even side: 2.5 shows 2 and 3.5 shows
    // 4.
    DefinirCampo(ds, "ESTOQUE", dec(numero(8).roundHalfEven(0)));
    const Decimal fator = numero(10);
    DefinirCampo(ds, "FATOR_CONVERSAO", dec(fator));
    // Position 10 is the packing quantity of the product's measure. The strip below the grid shows
    // this factor, the ordered quantity and the converted result side by side.
    DefinirCampo(ds, "QTD_CONVERTIDA", dec(QuantidadeEstoqueCompra(DecimalDoCampo(ds, "QUANT"), fator)));
    DefinirCampo(ds, "CONVERTER", p ? TextoDoValor((*p)[11]) : QString());
    DefinirCampo(ds, "FATOR", dec(numero(12)));
    // The discount is an amount per unit, not per line: a price of 10.00 with a discount of 1.50
    // gives 8.50, whatever the quantity.
    DefinirCampo(ds, "VALOR_COM_DESCONTO", dec(DecimalDoCampo(ds, "VALOR_UNIT") - DecimalDoCampo(ds, "DESCONTO")));
}

void TLCT_COMPRA::montarTela()
{
    // Puts a read-only display of a calculated field into a panel of definicao(). One panel can
    // take several: pnlCidade receives the city and then the state.
    auto nome = [this](const char *painelNome, const char *campoNome, int largura = 240) {
        NomeNoPainel(*this, QString::fromLatin1(painelNome), QString::fromLatin1(campoNome), largura);
    };
    dbCompra = MontarCaixaNumero();
    pnlUltimo = MontarUltimo();
    nome("pnlDiaEmissao", "DIA_SEMANA_EMISSAO", 100);
    nome("pnlFornecedor", "NOME_FORNECEDOR", 300);
    nome("pnlCidade", "NOME_CIDADE", 200);
    nome("pnlCidade", "NOME_UF", 40);
    nome("pnlTransacao", "NOME_TRANSACAO");
    nome("pnlPlano", "NOME_PLANO");
    nome("pnlEspecie", "NOME_ESPECIE");
    nome("pnlDiaPrevisao", "DIA_SEMANA_PREV_CHEGADA", 100);
    nome("pnlTransportador", "NOME_TRANSPORTADOR");
    nome("pnlComprador", "NOME_COMPRADOR");
    nome("pnlSituacao", "NOME_SITUACAO", 140);

    DSITEM = new DataSource(&ITEM, this);
    DSITEM->setObjectName(QStringLiteral("DSITEM"));
    ShowAsMoney(DSITEM, {QStringLiteral("VALOR_UNIT"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL"),
                         QStringLiteral("VALOR_CHEGADA")});
    ShowAsMoney(DATASOURCE, {QStringLiteral("TOTAL_PRODUTO"), QStringLiteral("DESCONTO"), QStringLiteral("FRETE"),
                             QStringLiteral("SEGURO"), QStringLiteral("ENTRADA"), QStringLiteral("OUTRAS_DEPESAS"),
                             QStringLiteral("TOTAL")});
    // the totals follow the lines however they were typed (Enter, Tab, a click away)
    connect(DSITEM, &DataSource::fieldChanged, this, [this](const QString &campo) { itemAlterado(campo); });
    // Sums again after a line is posted, removed or reloaded, but not while a line is still being
    // typed. The flag stops the handler from entering itself if summing the lines signals another
    // data change.
    connect(DSITEM, &DataSource::dataChanged, this, [this] {
        if (somando_ || !ITEM.Active() || DadosEmEdicao(ITEM))
            return;
        somando_ = true;
        CalcularTotal();
        somando_ = false;
    });
    // The columns marked true are the ones typed by the user. ITEM is numbered when the line is
    // added, and the description, measure and brand are calculated from the product, so they are
    // marked false.
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("ITEM"), QStringLiteral("Item"), false, 45},
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 70},
        {QStringLiteral("REFERENCIA"), QStringLiteral("Referência Fornecedor"), true, 130},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Mercadoria"), false, 280},
        {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false, 70},
        {QStringLiteral("MARCA"), QStringLiteral("Marca"), false, 100},
        {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), true, 80},
        {QStringLiteral("VALOR_UNIT"), QStringLiteral("Valor Unitário"), true, 90},
        {QStringLiteral("DESCONTO"), QStringLiteral("R$ Desconto"), true, 80},
        {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("% Desconto"), true, 80},
        {QStringLiteral("TOTAL"), QStringLiteral("Total"), true, 100},
    });
    dbgITEM = MontarGradeItens(modelo, DSITEM, QStringLiteral("pnlItens"));
    dbgITEM->setMinimumHeight(180);
    dbgITEM->setToolTip(QStringLiteral("Pressione a tecla <INSERT> para incluir o item"));
    dbgITEM->OnEnter = [this](const QString &c) { EnterNaGrade(c); };
    // The product register learns which product to open from ProdutoSelecionado, so it is set
    // before the launch. An empty grid has no current line and does nothing.
    connect(dbgITEM, &GradeEditavel::duploClique, this, [this] {
        if (ITEM.Active() && !ITEM.IsEmpty()) {
            ProdutoSelecionado = int(InteiroDoCampo(ITEM, "PRODUTO"));
            AbrirFormulario(QStringLiteral("TCADProduto"));
        }
    });

    // the current line's product below the grid
    const char *detalhes[][3] = {{"GT", "GT", "60"},
                                 {"EAN 13", "EAN13", "110"},
                                 {"Fator Conversão", "FATOR_CONVERSAO", "60"},
                                 {"X", "QUANT", "60"},
                                 {"=", "QTD_CONVERTIDA", "60"},
                                 {"Estoque", "ESTOQUE", "70"},
                                 {"NCM", "CODIGO_NCM", "80"}};
    // Every entry holds a label, a field and a minimum width written as text. {"EAN 13", "EAN13",
    // "110"} makes a label followed by a display named lblItemEAN13, at least 110 wide.
    for (const auto &dt : detalhes) {
        ColocarNoPainel(QStringLiteral("pnlDetalhe"), new QLabel(QString::fromUtf8(dt[0]), this));
        auto *t = new DBText(QStringLiteral("lblItem") + QString::fromLatin1(dt[1]), DSITEM,
                             QString::fromLatin1(dt[1]), this);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(QByteArray(dt[2]).toInt());
        ColocarNoPainel(QStringLiteral("pnlDetalhe"), t);
    }
    EsticarPainel(QStringLiteral("pnlDetalhe"));

    cmdCotacoes = BotaoNoPainel(QStringLiteral("pnlRodape"), QStringLiteral("cmdCotacoes"),
                                QStringLiteral("Detalhar Cotações"));
    connect(cmdCotacoes, &QPushButton::clicked, this, [this] {
        CompraSelecionada = CompraAtual();
        AbrirFormulario(QStringLiteral("TfrmConsultaCotacaoCompra"));
    });
    cmdEmail = BotaoNoPainel(QStringLiteral("pnlRodape"), QStringLiteral("cmdEmail"), QStringLiteral("Enviar e-mail"));
    connect(cmdEmail, &QPushButton::clicked, this, [this] { EnviarEmail(); });
    EsticarPainel(QStringLiteral("pnlRodape"));
    pnlTotal = TotalNoPainel(QStringLiteral("pnlRodape"), QStringLiteral("Total R$:"), QStringLiteral("pnlTotal"));

    // The number 10 is how atualizarTela finds this action again to switch it off during an edit.
    Action *ferramentas = ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("&Ferra&mentas"), 10,
                                                 QKeySequence(Qt::Key_F10), true);
    ferramentas->OnExecute = [this](Action &) {
        if (!editando())
            MostrarMenuRapido();
    };
    TB_OPCAO->addAction(ferramentas);
    // Both signals are needed: entering or leaving edit changes the state, while moving to another
    // order changes the data, and the edit button depends on both.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarTela(); });
}

// Builds the tools menu. Entries that need the current order call a method, which reads the number
// at the moment of the click; the others simply launch a form by class name.
void TLCT_COMPRA::montarMenu()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    auto entrada = [this](const char *nome, const char *texto, std::function<void()> f) {
        EntradaDoMenu(MNURapido, nome, texto, std::move(f));
    };
    // The returned function keeps the pointer, not a copy of the text, and uses it when the entry
    // is clicked. Pass string literals here: a temporary string would be gone by then.
    auto abrir = [](const char *classe) { return [classe] { AbrirFormulario(QString::fromLatin1(classe)); }; };
    entrada("MNUFechamento", "&A - Fechamento", [this] { Fechamento(); });
    entrada("MNUAprovar", "&B - Aprovar", [this] { Aprovar(); });
    entrada("MNUFinanceiro", "&C - Financeiro - Contas a Pagar", [this] { ContasPagar(); });
    entrada("MNUEmitirOrdem", "&D - Emitir Ordem Compra", [this] { EmitirOrdemCompra(); });
    entrada("MNUCadastroProdutos", "&E - Cadastro de Produtos",
            [] { AbrirFormularioMenu(QStringLiteral("MNUProdutos"), QStringLiteral("TCADProduto")); });
    entrada("MNUEntradaProdutos", "&F - Entrada de Produtos", abrir("TCONSULTA_ENTRADA_PRODUTO"));
    entrada("MNUNotaEntrada", "&G - Abrir Lançamento de Entrada Nota Fiscal", [this] {
        const int compra = CompraAtual();
        if (compra == 0)
            return;
        // Several entry invoices can refer to one order, and the highest number is taken. MAX
        // returns a row holding null when there is none, hence the null test beside the row test.
        // The entry form is opened in both cases, with 0 for no invoice.
        const auto r = PrimeiraLinha(conexao(), "SELECT MAX(NUMERO) FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND COMPRA = :C",
                             {EmpresaAtual, compra});
        NumeroNFEntrada = r && !dbvalue::isNull((*r)[0]) ? int(dbvalue::toInt((*r)[0])) : 0;
        AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
    });
    entrada("MNUEtiquetaPLU", "&H - Etiqueta - PLU", abrir("TfrmEtiquetaCodigoBarra"));
    entrada("MNUEtiquetaCaixa", "&I - Etiqueta - Caixa", abrir("TfrmEtiquetaProducao"));
    entrada("MNUDevolucao", "&J - Devolução", [this] { Devolucao(); });
    entrada("MNUNFe", "&K - NFe - Nota Fiscal Eletrônica", abrir("TfrmSPEDNFeEntrada"));
    entrada("MNUSeparacao", "&M - Separação", [this] { Separacao(); });
}

void TLCT_COMPRA::MostrarMenuRapido() { MostrarMenuDocumento(MNURapido); }

// Gives the number of the order on screen. Throughout this form 0 stands for no order, and the
// actions test for it first.
int TLCT_COMPRA::CompraAtual() { return NumeroDocumento(); }

bool TLCT_COMPRA::EmEdicao() const { return editando(); }

// Reads the calculated name, so it is empty while the dataset is closed. The adding form uses it
// in its caption.
QString TLCT_COMPRA::NomeFornecedor()
{
    return Dados().Active() ? Dados().FieldByName(QStringLiteral("NOME_FORNECEDOR")).AsString() : QString();
}

void TLCT_COMPRA::focarCampo(const char *controle) { FocarControle(QString::fromLatin1(controle)); }

// Brings the grid and the buttons into line with the edit state and the order's status. For action
// 3 it can disable but not enable, so it has to run after the step that sets the buttons, as
// AbrirCompra does.
void TLCT_COMPRA::atualizarTela()
{
    LiberarDigitacao({dbgITEM}, editando());
    if (Action *a = acao(10))
        a->setEnabled(!editando());
    // an approved order is not edited
    if (Action *a = acao(3); a && !editando() && Dados().Active() && !Dados().IsEmpty() &&
                             Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() ==
                                 situacao_compra::Aprovada)
        a->setEnabled(false);
}

// Sums the lines and shows the result, but leaves the header's fields alone. The sum enters
// TOTAL_PRODUTO when the order is saved.
Decimal TLCT_COMPRA::CalcularTotal()
{
    const Decimal soma = SomaDoCampo(ITEM, "TOTAL");
    pnlTotal->setText(FormatFloat(QStringLiteral("###,##0.00"), soma));
    return soma;
}

// Keeps the line total in step while the quantity or the unit price is being typed. Setting TOTAL
// raises the same signal again, and the flag ends that loop. The discount, percentage and total
// columns are left to EnterNaGrade, because each of them adjusts the others by its own rule.
void TLCT_COMPRA::itemAlterado(const QString &campo)
{
    if (recalculandoItem_ || !DadosEmEdicao(ITEM) ||
        (campo != QLatin1String("QUANT") && campo != QLatin1String("VALOR_UNIT")))
        return;
    recalculandoItem_ = true;
    ValoresItemCompra v = valoresDe(ITEM);
    RecalcularTotalItem(v);
    DefinirCampo(ITEM, "TOTAL", dec(v.total));
    recalculandoItem_ = false;
}

// Called with 0 it opens an active dataset for no order, which is how the lines are emptied for a
// new or missing one. The cursor is put on the first line at the end, whatever position the
// summing left.
void TLCT_COMPRA::abrirItens(int compra)
{
    AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, compra});
    CalcularTotal();
    if (!ITEM.IsEmpty())
        ITEM.First();
}

// The usual way to show or refresh an order. A number that is not found answers false and empties
// the lines, so those of the previous order do not stay under a blank header. The buttons are set
// first and then corrected by atualizarTela for an approved order.
bool TLCT_COMPRA::AbrirCompra(int compra)
{
    CompraSelecionada = compra;
    const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, compra});
    abrirItens(achou ? compra : 0);
    AtualizarBotoes();
    atualizarTela();
    return achou;
}

// Opens whatever CompraSelecionada names, so a caller that wants a certain order sets it before
// launching the form.
void TLCT_COMPRA::FormShow() { MostrarDocumento(CompraSelecionada); }

// The pointer is cleared on closing, not just in the destructor, because a closed form object can
// still exist for a while. The product search would otherwise go on offering to add lines to an
// order no longer on screen.
void TLCT_COMPRA::FormClose(CloseAction &action)
{
    CadastroBase::FormClose(action);
    if (aberto == this)
        aberto = nullptr;
}

// Fills a new header. The number drawn is also put in CompraSelecionada, so the selection follows
// the new order. Opening the lines for order 0 at the end removes those of the order shown before.
void TLCT_COMPRA::NovoRegistro(ClientDataSet &dados)
{
    CompraSelecionada = int(ProximoValorGerador(conexao(), QStringLiteral("GEN_COMPRA")));
    const QDate hoje = QDate::currentDate();
    DefinirCampo(dados, "COMPRA", CompraSelecionada);
    DefinirCampo(dados, "FILIAL", EmpresaAtual);
    DefinirCampo(dados, "ESPECIE", 1);
    DefinirCampo(dados, "SITUACAO", situacao_compra::Pendente);
    DefinirCampo(dados, "EMISSAO", hoje);
    // Arrival is proposed 30 calendar days ahead and not on the same day of the next month: 10
    // March proposes 9 April.
    DefinirCampo(dados, "PREVISAO_CHEGADA", hoje.addDays(30));
    // The money columns start at zero rather than null, so the totals can be worked out before the
    // closing values are typed.
    for (const char *c : {"TOTAL_PRODUTO", "DESCONTO", "FRETE", "SEGURO", "ENTRADA", "OUTRAS_DEPESAS", "TOTAL"})
        DefinirCampo(dados, c, dec(Decimal()));
    CarimbarAuditoria(dados);
    abrirItens(0);
}

// Handles the toolbar actions by their tag: 2 starts an order and 6 cancels the edit, while the
// rest goes to the base. The screen is brought up to date after each of them.
void TLCT_COMPRA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        CadastroBase::Manutencao(dados, tag);
        focarCampo("dbEmissao");
        break;
    case 6:
        // The lines are touched only if the cancel went through. When a new order is cancelled and
        // no header row remains, its lines are emptied too; in both cases the sum shown is worked
        // out again.
        if (CancelarDocumento(dados)) {
            if (dados.IsEmpty())
                abrirItens(0);
            CalcularTotal();
        }
        break;
    case 7:
        break; // "Con&sultar" does nothing on this form
    default:
        CadastroBase::Manutencao(dados, tag);
    }
    atualizarTela();
}

// Checks the header codes in table order and stops at the first one without a row, with its
// message and the focus on its control. The transaction, which EnterNoCabecalho lets pass, is
// checked here, so an outbound one is caught before anything is written.
bool TLCT_COMPRA::Validar()
{
    for (const auto &cod : kCodigos) {
        if (!codigoExiste(conexao(), cod, InteiroDoCampo(Dados(), cod.coluna))) {
            Dialogs::Information(QString::fromUtf8(cod.naoEncontrado));
            focarCampo(cod.controle);
            return false;
        }
    }
    return true;
}

// Runs inside the save's transaction, on its connection. A new order has no stored row to compare
// with, so its lines are written straight away.
void TLCT_COMPRA::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    if (!inserindo) {
        // the order row first: an order approved (or removed) by another
        // workstation since it was read is not saved over, nor an approved one
        const Row s = LerSobTrava(c, dados, "UPDATE COMPRA SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND COMPRA = :NUMERO",
                                  "SELECT SITUACAO FROM COMPRA WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA", {"SITUACAO"});
        // Throwing here, before GravarLinhas, means the lines of an approved order are not
        // written.
        if (TextoDoValor(s[0]) == situacao_compra::Aprovada)
            throw RegistroAlteradoPorOutroUsuario();
    }
    GravarLinhas(ITEM);
}

// Stores this order's choices as the supplier's defaults, which enterFornecedor proposes on the
// next new order. The payment plan is called PLANO on the order and FORMAPGTO on the supplier. It
// uses the connection passed in by the save rather than conexao().
void TLCT_COMPRA::AtualizaParametro(Connection &c)
{
    ClientDataSet &t = Dados();
    ::Query q(&c);
    q.setSQL(QStringLiteral("UPDATE FORNECEDOR SET TRANSACAO = :TRANSACAO, FORMAPGTO = :PLANO, ESPECIE = :ESPECIE, "
                            "COMPRADOR = :COMPRADOR, TRANSPORTADOR = :TRANSPORTADOR WHERE FORNECEDOR = :FORNECEDOR"));
    q.setParam(QStringLiteral("TRANSACAO"), InteiroDoCampo(t, "TRANSACAO"));
    q.setParam(QStringLiteral("PLANO"), InteiroDoCampo(t, "PLANO"));
    q.setParam(QStringLiteral("ESPECIE"), InteiroDoCampo(t, "ESPECIE"));
    q.setParam(QStringLiteral("COMPRADOR"), InteiroDoCampo(t, "COMPRADOR"));
    q.setParam(QStringLiteral("TRANSPORTADOR"), InteiroDoCampo(t, "TRANSPORTADOR"));
    q.setParam(QStringLiteral("FORNECEDOR"), InteiroDoCampo(t, "FORNECEDOR"));
    ExecutarAguardando(q);
}

bool TLCT_COMPRA::Grava()
{
    // Works out the totals from the lines as they are now, not from the header's earlier
    // TOTAL_PRODUTO. The sum is used both as that column and as the first value of the rule, so
    // the two stored totals agree with each other.
    const auto totais = [this] {
        ClientDataSet &t = Dados();
        const Decimal soma = CalcularTotal();
        DefinirCampo(t, "TOTAL_PRODUTO", dec(soma));
        const ValoresCompra v{soma, DecimalDoCampo(t, "DESCONTO"), DecimalDoCampo(t, "FRETE"), DecimalDoCampo(t, "SEGURO"),
                              DecimalDoCampo(t, "OUTRAS_DEPESAS"), DecimalDoCampo(t, "ENTRADA")};
        DefinirCampo(t, "TOTAL", dec(TotalCompra(v)));
    };
    if (!GravarDocumento(totais, [this](Connection &c) { AtualizaParametro(c); }))
        return false; // the order stays as typed, in edit
    // The menu comes up after a successful save, because the usual next steps, such as closing and
    // approval, start there and are refused during an edit.
    MostrarMenuRapido();
    return true;
}

// Adds a line for the grid (product 0) and for the product adding form. Percentage and discount
// are stored as given, and the total uses the discount alone, so the caller must pass a matching
// pair. The new line is not posted here: it stays open for typing, and false means that nothing
// was added.
bool TLCT_COMPRA::IncluirItem(int compra, int produto, const Decimal &percentual, const Decimal &desconto,
                              const Decimal &valor, const Decimal &quantidade)
{
    if (!editando())
        return false;
    if (!ITEM.Active())
        abrirItens(0);
    // A line still being typed is posted first, because the search below moves the cursor and its
    // values must count in the duplicate check.
    if (DadosEmEdicao(ITEM))
        ITEM.Post();
    // a product already on the order is not added again
    if (produto != 0) {
        // Record numbers start at 1. When the product is found the cursor stays on its line, so
        // the user sees the existing entry.
        for (int r = 1; r <= ITEM.RecordCount(); ++r) {
            ITEM.setRecNo(r);
            if (InteiroDoCampo(ITEM, "PRODUTO") == produto) {
                Dialogs::Warning(QStringLiteral("Atenção: Esse produto já esta no pedido de compra !"));
                return false;
            }
        }
    }
    // The line number is taken from the lines already present, after the pending one has been
    // posted.
    NovaLinha(ITEM, ProximaLinha(ITEM));
    DefinirCampo(ITEM, "COMPRA", compra);
    DefinirCampo(ITEM, "PRODUTO", produto);
    DefinirCampo(ITEM, "QUANT", dec(quantidade));
    DefinirCampo(ITEM, "QUANT_CHEGADA", dec(Decimal()));
    DefinirCampo(ITEM, "VALOR_UNIT", dec(valor));
    DefinirCampo(ITEM, "DESCONTO", dec(desconto));
    DefinirCampo(ITEM, "PERCENTUAL_DESCONTO", dec(percentual));
    DefinirCampo(ITEM, "VALOR_CHEGADA", dec(Decimal()));
    // The discount comes off each unit before multiplying: 3 units at 10.00 with a discount of
    // 1.50 give 3 x 8.50 = 25.50. Rounding is applied once, to the finished total.
    DefinirCampo(ITEM, "TOTAL", dec(ArredondarDinheiro(quantidade * (valor - desconto))));
    return true;
}

// Answers whether the cursor may leave the product column. It copies the product's reference and
// purchase price into the line, refuses a repeated product and then works out the total. The line
// is posted in between, since the search for repeats has to move through the rows.
bool TLCT_COMPRA::enterProduto()
{
    const long long produto = InteiroDoCampo(ITEM, "PRODUTO");
    if (produto == 0)
        return false;
    const auto p = PrimeiraLinha(conexao(), kSqlProduto, {EmpresaAtual, produto});
    if (!p) {
        Dialogs::Warning(QStringLiteral("Atenção: Produto não cadastrado !!!"));
        return false;
    }
    // Outside an edit the product is only confirmed to exist; the line's price and reference are
    // left as they are.
    if (!DadosEmEdicao(ITEM))
        return true;
    // Positions 7 and 9 of kSqlProduto are the reference and the purchase price. Both replace what
    // the line held, so typing a product again brings back its registered price.
    DefinirCampo(ITEM, "REFERENCIA", TextoDoValor((*p)[7]));
    DefinirCampo(ITEM, "VALOR_UNIT", dbvalue::isNull((*p)[9]) ? dec(Decimal()) : dec(dbvalue::toDecimal((*p)[9])));
    // the same product on another line is refused
    const int atual = ITEM.RecNo();
    // The line's own number is noted before the search, because the cursor will leave it. The
    // product alone cannot tell this line from a repeat.
    const int item = int(InteiroDoCampo(ITEM, "ITEM"));
    ITEM.Post();
    bool repetido = false;
    for (int r = 1; r <= ITEM.RecordCount() && !repetido; ++r) {
        ITEM.setRecNo(r);
        repetido = InteiroDoCampo(ITEM, "PRODUTO") == produto && InteiroDoCampo(ITEM, "ITEM") != item;
    }
    // Back to the line being typed before anything is written. Otherwise the changes below would
    // land on whichever line the search stopped at.
    ITEM.setRecNo(atual);
    if (repetido) {
        Dialogs::Warning(QStringLiteral("Atenção: Esse produto já esta no pedido de compra !"));
        // The line itself is kept, with product 0, so another product can be typed in its place.
        // Product 0 is not counted as a repeat when lines are added.
        ITEM.Edit();
        DefinirCampo(ITEM, "PRODUTO", 0);
        ITEM.Post();
        return false;
    }
    // Values are read again after the post, so the total is worked out from the price just copied
    // and the quantity already on the line.
    ValoresItemCompra v = valoresDe(ITEM);
    RecalcularTotalItem(v);
    ITEM.Edit();
    gravarValores(ITEM, v);
    ITEM.Post();
    return true;
}

// Finds the product by the reference typed. The references registered for this order's supplier
// come first, and the product's own reference is the second choice. The text is trimmed and put in
// upper case, so it matches references stored that way.
void TLCT_COMPRA::enterReferencia()
{
    const QString referencia = ITEM.FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed().toUpper();
    if (referencia.isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe a referência !!!"));
        dbgITEM->focarCampo(QStringLiteral("REFERENCIA"));
        return;
    }
    if (const auto f = PrimeiraLinha(conexao(),
                             "SELECT CODIGO FROM PRODUTO_FORNECEDOR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :F AND "
                             "REFERENCIA = :R",
                             {EmpresaAtual, InteiroDoCampo(Dados(), "FORNECEDOR"), referencia})) {
        if (!DadosEmEdicao(ITEM))
            ITEM.Edit();
        DefinirCampo(ITEM, "PRODUTO", (*f)[0]);
    } else if (const auto p = PrimeiraLinha(conexao(),
                                    "SELECT FIRST 1 PRODUTO, PRECO_COMPRA FROM PRODUTO WHERE EMPRESA = :EMPRESA AND "
                                    "REFERENCIA = :R ORDER BY PRODUTO",
                                    {EmpresaAtual, referencia})) {
        // If several products share the reference, the query has picked the one with the lowest
        // code, so the same reference leads to the same product each time.
        if (!DadosEmEdicao(ITEM))
            ITEM.Edit();
        DefinirCampo(ITEM, "PRODUTO", (*p)[0]);
        DefinirCampo(ITEM, "VALOR_UNIT", dbvalue::isNull((*p)[1]) ? dec(Decimal()) : dec(dbvalue::toDecimal((*p)[1])));
    } else {
        // The reference is not searched again after the register closes. The focus returns to the
        // column, and pressing Enter there repeats the search with the new product in place.
        if (Dialogs::Confirm(QStringLiteral("Referência não cadastrada no cadastro de produtos !!!\rDeseja cadastrar agora ?")))
            AbrirFormulario(QStringLiteral("TCADProduto"));
        dbgITEM->focarCampo(QStringLiteral("REFERENCIA"));
        return;
    }
    ITEM.Post();
    dbgITEM->focarCampo(QStringLiteral("QUANT"));
}

// Decides what Enter does in each column. For the price, discount, percentage and total columns it
// reads the line's values, applies the rule of the column just typed, writes the set back and
// posts it. The cursor moves on at the end.
void TLCT_COMPRA::EnterNaGrade(const QString &campo)
{
    if (!ITEM.Active() || ITEM.IsEmpty())
        return;
    const bool edita = editando();
    if (campo == QLatin1String("PRODUTO")) {
        // A refused product keeps the focus on its column. An accepted one leads to the quantity
        // during an edit, or to the next column to look at when merely browsing.
        if (!enterProduto()) {
            dbgITEM->focarCampo(campo);
            return;
        }
        dbgITEM->focarCampo(edita ? QStringLiteral("QUANT") : QStringLiteral("MEDIDA"));
        CalcularTotal();
        return;
    }
    if (campo == QLatin1String("REFERENCIA")) {
        if (edita)
            enterReferencia();
        return;
    }
    if (edita) {
        ValoresItemCompra v = valoresDe(ITEM);
        // The quantity has no rule in this chain: its total was already updated by itemAlterado
        // while typing. Columns without a rule only move the cursor on.
        bool mudou = true;
        if (campo == QLatin1String("VALOR_UNIT"))
            RecalcularTotalItem(v);
        else if (campo == QLatin1String("DESCONTO"))
            DescontoDigitado(v);
        else if (campo == QLatin1String("PERCENTUAL_DESCONTO"))
            PercentualDigitado(v);
        else if (campo == QLatin1String("TOTAL"))
            TotalDigitado(v);
        else
            mudou = false;
        if (mudou) {
            if (!DadosEmEdicao(ITEM))
                ITEM.Edit();
            // All four values are written together, because one typed value changes the others.
            // Posting then makes the line count in the sum that follows.
            gravarValores(ITEM, v);
            ITEM.Post();
            CalcularTotal();
        }
    }
    SeguirNaGrade(*dbgITEM, campo, QStringLiteral("PRODUTO"));
}

// Product 0 skips the search for repeats, so the grid can open an empty line at any time during an
// edit. The product is checked later, when Enter is pressed on it.
bool TLCT_COMPRA::IncluirLinha(GradeEditavel &)
{
    IncluirItem(CompraAtual(), 0, {}, {}, {}, {});
    CalcularTotal();
    return true;
}

// An empty answer means the column has no search. For the product column it names the search form
// and the field that receives the choice.
std::optional<BuscaDaColuna> TLCT_COMPRA::BuscaNaColuna(GradeEditavel &, const QString &campo)
{
    if (campo != QLatin1String("PRODUTO"))
        return std::nullopt;
    return BuscaDaColuna{QStringLiteral("TPESQUISA_PRODUTO"), QStringLiteral("PRODUTO")};
}

QString TLCT_COMPRA::Pesquisar(const QString &classe) { return ::AbrirPesquisa(classe); }

void TLCT_COMPRA::TeclaF11NaLinha(GradeEditavel &)
{
    ProdutoSelecionado = int(InteiroDoCampo(ITEM, "PRODUTO"));
    AbrirFormulario(QStringLiteral("TfrmCMV"));
}

// Taxation depends on the direction of the goods: the supplier's state is the origin and the
// company's state the destination. The function passed on refers to the local variables of this
// method, so it must not be kept after the call returns.
void TLCT_COMPRA::TributacaoDaLinha(GradeEditavel &, bool conjunto)
{
    const long long transacao = InteiroDoCampo(Dados(), "TRANSACAO");
    const QString grupo = ITEM.FieldByName(QStringLiteral("GT")).AsString();
    const QString origem = Dados().FieldByName(QStringLiteral("NOME_UF")).AsString().trimmed();
    const QString destino = EmpresaUF.trimmed();
    AbrirTributacaoDeCompra(conjunto, transacao, grupo, origem, destino, [&] {
        return BuscarTributacao(conexao(), EmpresaAtual, int(transacao), grupo.trimmed().toInt(), origem, destino)
            .has_value();
    });
}

// True lets Enter move on, false holds the focus on the control. Controls that are not in the code
// table pass straight through, as does everything outside an edit.
bool TLCT_COMPRA::EnterNoCabecalho(const QString &controle)
{
    const CodigoCabecalho *cod = PorControle(kCodigos, controle);
    if (!cod || !editando())
        return true;
    // The code just typed has to be in the record before it is checked, or the test would run on
    // the previous value.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (controle == QLatin1String("dbTransacao"))
        return true; // Enter only moves on
    if (!codigoExiste(conexao(), *cod, InteiroDoCampo(Dados(), cod->coluna))) {
        Dialogs::Information(QStringLiteral("ATENÇÃO: CODIGO INEXISTENTE !!!"));
        return false;
    }
    if (controle == QLatin1String("dbFornecedor"))
        enterFornecedor();
    return true;
}

// An existing order keeps its own choices when its supplier is changed. For a new one, the column
// list must follow the order of the SELECT: the supplier's second column, FORMAPGTO, goes into
// PLANO.
void TLCT_COMPRA::enterFornecedor()
{
    // a new order takes the supplier's purchase defaults
    if (Dados().State() != DataSetState::Insert)
        return;
    const auto f = PrimeiraLinha(conexao(),
                         "SELECT TRANSACAO, FORMAPGTO, ESPECIE, COMPRADOR, TRANSPORTADOR FROM FORNECEDOR WHERE "
                         "FORNECEDOR = :F",
                         {InteiroDoCampo(Dados(), "FORNECEDOR")});
    if (f)
        CopiarValores(Dados(), *f, {"TRANSACAO", "PLANO", "ESPECIE", "COMPRADOR", "TRANSPORTADOR"});
}

bool TLCT_COMPRA::PodeDeixarPara(int numero)
{
    return Dialogs::Confirm(
        QStringLiteral("As alterações não gravadas serão perdidas.\rDeseja abrir o pedido de compra %1 ?").arg(numero));
}

// The messages of one result are joined into a single dialog, as information or as a warning
// depending on success. The notices follow one by one, in both cases.
void TLCT_COMPRA::mostrarResultado(const ResultadoCompra &r)
{
    if (!r.mensagem.isEmpty()) {
        const QString texto = r.mensagem.join(QLatin1Char('\r'));
        if (r.ok)
            Dialogs::Information(texto);
        else
            Dialogs::Warning(texto);
    }
    for (const QString &a : r.avisos)
        Dialogs::Information(a);
}

// Works on the stored order, so an edit in progress is refused. If the operation itself fails,
// nothing is reloaded. Otherwise the order is read again before the messages, so the status behind
// them is already the new one, and a newly created payable is opened last.
void TLCT_COMPRA::Aprovar()
{
    const int compra = CompraAtual();
    if (compra == 0 || editando())
        return;
    ResultadoCompra r;
    if (!Executar([&] {
            // Lives inside the function passed to Executar, so the waiting notice is gone before a
            // message or another form appears.
            AguardeProcessando aguarde;
            r = AprovarCompra(conexao(), EmpresaAtual, compra, AutorCompraAtual());
        }))
        return;
    AbrirCompra(compra);
    mostrarResultado(r);
    if (!r.ok) {
        dbCompra->setFocus();
        return;
    }
    if (r.pagarNovo) {
        PagarSelecionado = r.pagar;
        AbrirFormulario(QStringLiteral("TLCT_PAGAR"));
    }
}

// Looks for the order's payable first and offers to create it when there is none. The answer of
// the creation replaces that of the check, so the messages and the payable opened at the end
// belong to the last step carried out.
void TLCT_COMPRA::ContasPagar()
{
    const int compra = CompraAtual();
    if (compra == 0 || editando())
        return;
    ResultadoCompra r = VerificarContasPagar(conexao(), EmpresaAtual, compra);
    if (r.ok && r.pagar == 0) {
        if (!Dialogs::Confirm(QStringLiteral("Atenção: Não foi localizado o financeiro como o número dessa PEDIDO DE "
                                             "COMPRA !\rDeseja gerar o financeiro agora ?")))
            return;
        if (!Executar([&] { r = GerarContasPagar(conexao(), EmpresaAtual, compra, AutorCompraAtual()); }))
            return;
    }
    mostrarResultado(r);
    AbrirPagarDaCompra(r.ok, r.pagar);
}

// Asks before acting, then follows the same path as the approval: run, read the order again, show
// the result. Success brings the menu back, and a refusal puts the focus on the order number.
void TLCT_COMPRA::Devolucao()
{
    const int compra = CompraAtual();
    if (compra == 0 || editando())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Você confirma a devolução ?")))
        return;
    ResultadoCompra r;
    if (!Executar([&] { r = DevolverCompra(conexao(), EmpresaAtual, compra, AutorCompraAtual()); }))
        return;
    AbrirCompra(compra);
    mostrarResultado(r);
    if (r.ok)
        MostrarMenuRapido();
    else
        dbCompra->setFocus();
}

// The row is not deleted here: the order is passed to CancelarCompra and then read again, so the
// form shows what became of it.
void TLCT_COMPRA::Excluir(ClientDataSet &dados)
{
    const int compra = CompraAtual();
    if (compra == 0 || !dados.Active() || dados.IsEmpty())
        return;
    if (!ConfirmarExclusaoDeCompra(this))
        return;
    // The author details are copied to a local variable, so the release applies to this one
    // cancellation and does not stay for the next action.
    AutorCompra quem = AutorCompraAtual();
    if (UsuarioSuper != QLatin1String("S"))
        quem.liberadoSupervisor = true; // released just now for this action
    ResultadoCompra r;
    if (!Executar([&] { r = CancelarCompra(conexao(), EmpresaAtual, compra, quem); }))
        return;
    AbrirCompra(compra);
    mostrarResultado(r);
}

void TLCT_COMPRA::Fechamento()
{
    if (CompraAtual() == 0 || editando())
        return;
    // The dialog edits the same order through its own dataset and closes before this method goes
    // on. The order is then read again; otherwise this form would keep the old discount, freight
    // and total.
    TFECHAMENTO_COMPRA dialogo(*this);
    dialogo.ShowModal();
    AbrirCompra(CompraAtual());
}

// Shows one notice per missing taxation, not just the first, so they can all be put right in one
// go. True means none is missing.
bool TLCT_COMPRA::VerificarTributacao()
{
    const auto faltas = TributacaoAusente(conexao(), EmpresaAtual, CompraAtual(), EmpresaUF.trimmed());
    for (const auto &f : faltas)
        AvisarTributacaoAusente(f);
    return faltas.empty();
}

void TLCT_COMPRA::EmitirOrdemCompra()
{
    if (CompraAtual() == 0)
        return;
    VerificarTributacao(); // its result does not stop the print
    // The print form takes its order number from this global when it is shown, so it has to be set
    // before the launch.
    CompraSelecionada = CompraAtual();
    AbrirFormulario(QStringLiteral("TfrmImprimirCompra"));
}

void TLCT_COMPRA::Listagem() { ImprimirTexto(); }

// Unlike the PDF order, the text print stops when a taxation is missing. It prints the stored
// order, which is why an edit in progress is refused.
void TLCT_COMPRA::ImprimirTexto()
{
    const int compra = CompraAtual();
    if (compra == 0 || editando())
        return;
    if (!VerificarTributacao())
        return;
    TextReport rel;
    ImprimirCompraTexto(rel, LerImpressaoCompra(conexao(), EmpresaAtual, compra));
}

// Writes the order to an HTML file and fills the globals read by the e-mail form, which does the
// sending. The file comes first: if it cannot be written, the error is shown and the e-mail form
// is not opened.
void TLCT_COMPRA::EnviarEmail()
{
    const int compra = CompraAtual();
    if (compra == 0)
        return;
    const DadosImpressaoCompra d = LerImpressaoCompra(conexao(), int(InteiroDoCampo(Dados(), "FILIAL")), compra);
    const QString caminho = CaminhoHtmlCompra();
    try {
        GravarHtmlCompra(caminho, HtmlCompra(d, Dados().FieldByName(QStringLiteral("NOME_TRANSACAO")).AsString()));
    } catch (const std::runtime_error &e) {
        Dialogs::Error(QString::fromStdString(e.what()));
        return;
    }
    // The clock is read once, so the date and the time in the subject belong to the same moment,
    // even around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    // Without a company e-mail address, the company's trade name fills the sender instead.
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario = d.fornecedor.email;
    EmailMensagem = QStringLiteral("Segue anexo a solicitacao de compra");
    // The number is padded with zeros to six digits, so order 57 starts the subject as "Compra
    // Numero 000057 - ".
    EmailAssunto = QStringLiteral("Compra Numero %1 - ").arg(compra, 6, 10, QLatin1Char('0')) +
                   agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  -  ") +
                   agora.time().toString(QStringLiteral("hh:mm:ss"));
    EmailAnexo1 = caminho;
    // Cleared so that a second attachment left by an earlier e-mail does not go out with this
    // order.
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

// Prints the picking list of the current order. Neither the taxation nor the edit state is
// checked, unlike in the text print of the order.
void TLCT_COMPRA::Separacao()
{
    const int compra = CompraAtual();
    if (compra == 0)
        return;
    TextReport rel;
    ImprimirSeparacao(rel, LerSeparacao(conexao(), EmpresaAtual, compra), compra);
}

// Must run before the class name is used to launch the form. It also registers the print and
// adding forms, so a caller needs this one function for the group.
[[gnu::cold]] void RegistrarFormulariosPedidoCompra()
{
    FormRegistry::registrar(QStringLiteral("TLCT_COMPRA"), [] { return new TLCT_COMPRA; });
    RegistrarFormulariosImpressaoCompra();
}
