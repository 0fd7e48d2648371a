/*
 * Builds the register and the search for sale natures and enters both in the form catalogue. Two
 * tables drive the register: kBuscas yields the code fields and also tells F1 which search to open
 * in them, while kChaves yields the switch fields and also their values on a new record.
 * definicao() turns the tables into a field list that the constructors pass to CadastroBase. A row
 * added to either table therefore changes both the layout and the behaviour.
 */
#include "sale_nature_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"

#include <QKeyEvent>

namespace {

// the switches of a nature, "S" / "N", all "N" on a new one
const char *const kChaves[][2] = {
    {"GERAR_NF", "Gerar Nota Fiscal"},
    {"GERAR_FINANCEIRO", "ATUALIZAR ESTOQUE"},
    {"EMITIR_DUPLICATA", "Emitir Duplicata"},
    {"EMITIR_PROMISSORIA", "Emitir Promissória"},
    {"EMITIR_CUPOM", "Emitir Cupom"},
    {"EMITIR_PEDIDO", "Emitir Pedido"},
    {"EMITIR_ORCAMENTO", "Emitir Orçamento"},
    {"EMITIR_BOLETO", "Emitir Boleto"},
    {"HABILITAR_FATURAMENTO", "Habilitar Faturamento"},
    {"HABILITAR_FINANCEIRO", "Habilitar Financeiro"},
    {"HABILITAR_ABRIR_FINANCEIRO", "Habilitar Abrir Financeiro"},
    {"HABILITAR_NOTA_FISCAL", "Habilitar Nota Fiscal"},
    {"HABILITAR_ABRIR_NOTA", "Habilitar Abrir Nota"},
    {"HABILITAR_PRODUTOS", "Habilitar Produtos"},
};

// the code fields and the search F1 opens in each (only a pick is written)
const BuscaCampo kBuscas[] = {
    {"dbCFOP", "TPESQUISA_CFOP", "CFOP", true},
    {"dbCFOPServico", "TPESQUISA_CFOP", "CFOP_SERVICO", true},
    {"dbFormaPgto", "TPESQUISA_FORMAPGTO", "FORMAPGTO", true},
    {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", true},
    {"dbTransportador", "TPESQUISA_TRANSPORTADOR", "TRANSPORTADOR", true},
    {"dbMensagem", "TPESQUISA_MENSAGEM", "MENSAGEM", true},
    {"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true},
    {"dbVendedor", "TPESQUISA_VENDEDOR", "VENDEDOR", true},
};

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_NATUREZA_VENDA::definicao()
{
    return DefinicaoPesquisaNaturezas(QStringLiteral("TPESQUISA_NATUREZA_VENDA"), QStringLiteral("NATUREZA DE VENDAS"),
                                      QStringLiteral("NATUREZA_VENDA"));
}

// definicao() is static, so it can run here before the base object exists.
TPESQUISA_NATUREZA_VENDA::TPESQUISA_NATUREZA_VENDA(QWidget *parent) : PesquisaNaturezas(definicao(), parent) {}

// ---- register

DefinicaoCadastro TfrmNaturezaVenda::definicao()
{
    // the printed list is the standard one of every company's natures
    DefinicaoCadastro d = DefinicaoCadastroNaturezas(
        QStringLiteral("TfrmNaturezaVenda"), QStringLiteral("MANUTENÇÃO NATUREZA DE VENDA"),
        QStringLiteral("NATUREZA_VENDA"), QStringLiteral("LISTAGEM PADRAO DE NATUREZA DE VENDAS"),
        QStringLiteral("Atenção: Grave as Informações antes de Sair !"));
    // A factory, not an instance: each call makes a new search form and gives its ownership to the
    // caller.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_NATUREZA_VENDA>(); };
    const QString cadastro = QStringLiteral("Cadastro"), opcoes = QStringLiteral("Opções");
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura, const QString &aba) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
        c.aba = aba;
        return c;
    };
    // Choice fields differ from the plain ones in their item list, a fixed width of 160 and their
    // place on the "Opções" tab.
    auto escolha = [&](const char *controle, const char *coluna, const QString &rotulo, QStringList itens) {
        CampoCadastro c = campo(controle, coluna, rotulo, 160, opcoes);
        c.itens = std::move(itens);
        return c;
    };
    d.campos = {campo("dbCodigo", "NATUREZA", QStringLiteral("Código"), 70, cadastro),
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 420, cadastro)};
    // Matched to kBuscas by position: row 0, dbCFOP, takes "CFOP" and row 1, dbCFOPServico, takes
    // "CFOP Serviço". Both lists hold eight entries and must grow and be reordered together, since
    // the loop below indexes this one without a bound check.
    const QString rotulos[] = {QStringLiteral("CFOP"),      QStringLiteral("CFOP Serviço"), QStringLiteral("Forma PGTO"),
                               QStringLiteral("Espécie"),   QStringLiteral("Transportador"), QStringLiteral("Mensagem"),
                               QStringLiteral("Cliente"),   QStringLiteral("Vendedor")};
    int i = 0;
    for (const auto &b : kBuscas) {
        // The control gets its name from the same row that F1 uses, so the field and its search
        // cannot drift apart.
        CampoCadastro c = campo(b.controle, b.coluna, rotulos[i++], 80, cadastro);
        c.dica = QStringLiteral("Pressione [F1]");
        d.campos.push_back(c);
    }
    d.campos.push_back(escolha("dbTipoVenda", "TIPO_VENDA", QStringLiteral("Tipo Venda"),
                               {QStringLiteral("ATACADO"), QStringLiteral("VAREJO")}));
    d.campos.push_back(escolha("dbTipoFrete", "TIPO_FRETE", QStringLiteral("Tipo Frete"),
                               {QStringLiteral("1 - CIF"), QStringLiteral("2 - FOB")}));
    d.campos.push_back(escolha("dbSituacao", "SITUACAO", QStringLiteral("Situação"),
                               {QStringLiteral("S - APROVADO"), QStringLiteral("C - CONDICIONAL"),
                                QStringLiteral("D - DEVOLVIDO")}));
    const QStringList simNao{QStringLiteral("SIM"), QStringLiteral("NÃO")};
    d.campos.push_back(escolha("dbExtrato", "EXTRATO", QStringLiteral("Extrato Cliente"), simNao));
    // The control name is "db" plus the column, so GERAR_NF gives dbGERAR_NF. The joined bytes are
    // a temporary that lives until the end of the statement, long enough because campo copies them
    // into a QString.
    for (const auto &c : kChaves)
        d.campos.push_back(escolha(("db" + QByteArray(c[0])).constData(), c[0], QString::fromUtf8(c[1]), simNao));
    return d;
}

TfrmNaturezaVenda::TfrmNaturezaVenda(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    // Repeated in the other constructor, so the form treats edits alike whichever data set it
    // stands on.
    setAutoEdit(DATASOURCE, false);
}

TfrmNaturezaVenda::TfrmNaturezaVenda(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
    setAutoEdit(DATASOURCE, false);
}

void TfrmNaturezaVenda::NovoRegistro(ClientDataSet &dados)
{
    auto put = [&](const char *coluna, const char *valor) {
        dados.FieldByName(QString::fromLatin1(coluna)).setAsString(QString::fromLatin1(valor));
    };
    // The shared defaults go first, so the situation and the switches written below win over any
    // value set there for the same columns. EXTRATO is a yes/no field too but is not in kChaves,
    // so the loop leaves it alone.
    PadroesNovaNatureza(dados);
    put("SITUACAO", "S");
    for (const auto &c : kChaves)
        put(c[0], "N");
}

bool TfrmNaturezaVenda::FormKeyDown(QKeyEvent *e)
{
    // F1 searches only while a record is being edited. When BuscarNoCampo returns false the key
    // goes on to the base form.
    if (e->key() == Qt::Key_F1 && editando() && BuscarNoCampo(*this, kBuscas))
        return true;
    return CadastroBase::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarFormulariosNaturezaVenda()
{
    FormRegistry::registrar(QStringLiteral("TfrmNaturezaVenda"), []() -> Form * {
        // Tested each time the form is opened, not at registration, so the catalogue entry can be
        // made before the area module exists. With the module, the form works on the module's own
        // query and data set, passed by reference.
        if (DMFaturamento)
            return new TfrmNaturezaVenda(DMFaturamento->SQL_NATUREZA, DMFaturamento->NATUREZA);
        return new TfrmNaturezaVenda;
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_NATUREZA_VENDA"), [] { return new TPESQUISA_NATUREZA_VENDA; });
}
