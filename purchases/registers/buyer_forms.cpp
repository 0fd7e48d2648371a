/*
 * Defines the register and search screens for buyers and for purchase natures. Most of the work is
 * data: each definicao() describes table, key, fields and texts, and the base classes run the
 * screen from that description. The classes add what a description can't express, namely the
 * numbering of buyers, the starting values of new rows and the F1 searches of a nature. The
 * screens refer to one another by class name through the form registry or by creating the search
 * directly.
 */
#include "buyer_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/connection.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"

#include <QKeyEvent>

namespace
{

// the highest buyer code of every company plus one
long long proximoComprador(Connection &c)
{
    ::Query q(&c);
    // There is deliberately no company in the condition, although EMPRESA is part of the key, so a
    // code is not repeated between companies. If company 1 goes up to 12 and company 2 up to 17,
    // the next code is 18 in either.
    q.setSQL(QStringLiteral("SELECT MAX(COMPRADOR) AS ULTIMO FROM COMPRADOR"));
    q.Open();
    return dbvalue::toInt(q.value(QStringLiteral("ULTIMO"))) + 1;
}

CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura)
{
    return CampoCadastro{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
}

const QStringList teclasCadastro = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),
                                    QStringLiteral("F4 - Excluir"),  QStringLiteral("F5 - Gravar"),
                                    QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                                    QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

// the "S"/"N" switches of a nature: column, label, value of a new row
struct Chave {
    // The field grupo is the title under which the switch is placed. A null novo means
    // NovoRegistro writes nothing for that column and keeps what PadroesNovaNatureza left in it.
    const char *coluna, *rotulo, *grupo, *novo;
};
// One table drives both the controls on the form and the values of a new row, so a switch added
// here appears in both. The order of the rows is the order in which the fields are added.
const Chave kChaves[] = {
    {"GERAR_FINANCEIRO", "GERAR FINANCEIRO", "PARAMETROS - FATURAMENTO", "N"},
    {"ESTOQUE", "ATUALIZAR ESTOQUE", "PARAMETROS - FATURAMENTO", nullptr},
    {"HABILITAR_FINANCEIRO", "HABILITAR FATURAMENTO", "HABILITAR", "N"},
    {"HABILITAR_ABRIR_FINANCEIRO", "HABILITAR ABRIR FINANCEIRO", "HABILITAR", "N"},
    {"HABILITAR_ABRIR_NOTA", "HABILITAR ABRIR NOTA FISCAL", "HABILITAR", "N"},
    {"HABILITAR_PRODUTOS", "HABILITAR ABRIR CADASTRO DE PRODUTOS", "HABILITAR", "N"},
};

// the code fields of a nature and the search F1 opens in each (only a pick
// is written), with their labels
const BuscaCampo kBuscas[] = {{"dbCFOP", "TPESQUISA_CFOP", "CFOP", true},
                              {"dbFormaPgto", "TPESQUISA_FORMAPGTO", "FORMAPGTO", true},
                              {"dbEspecie", "TPESQUISA_ESPECIE", "ESPECIE", true},
                              {"dbTransportador", "TPESQUISA_TRANSPORTADOR", "TRANSPORTADOR", true},
                              {"dbMensagem", "TPESQUISA_MENSAGEM", "MENSAGEM", true}};
// Matched to kBuscas by position. The loop in definicao() runs over the length of kBuscas, so a
// search added there without a label here would read past the end of this array.
const char *const kRotulosBusca[] = {"CFOP", "FORMA PGTO", "ESPECIE", "TRANSPORTADOR", "MENSAGEM FISCAL"};

} // namespace

// ---- buyers

DefinicaoPesquisa TPESQUISA_COMPRADOR::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_COMPRADOR");
    d.titulo = QStringLiteral("COMPRADOR");
    // STARTING WITH matches the beginning of the name, so "MAR" finds "MARIA" but not "OSMAR".
    // EMPRESA is supplied by parametros below, and NOME is left for the search form to fill.
    d.sql = QStringLiteral("SELECT COMPRADOR, NOME FROM COMPRADOR WHERE EMPRESA = :EMPRESA "
                           "AND NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("COMPRADOR");
    d.campoNome = QStringLiteral("NOME");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.colunas = {{QStringLiteral("COMPRADOR"), QStringLiteral("Comprador"), 80},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TCADCOMPRADOR")); };
    return d;
}

TPESQUISA_COMPRADOR::TPESQUISA_COMPRADOR(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoCadastro TCADCOMPRADOR::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCOMPRADOR");
    d.titulo = QStringLiteral("MANUTENÇÃO DE COMPRADOR");
    d.tabela = QStringLiteral("COMPRADOR");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("COMPRADOR")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.avisoSair.clear(); // the register closes in any state
    d.pesquisa = [] { return std::make_unique<TPESQUISA_COMPRADOR>(); };
    d.tituloListagem = QStringLiteral("LISTA DE COMPRADORES");
    d.sqlListagem = QStringLiteral("SELECT COMPRADOR,NOME FROM COMPRADOR ORDER BY NOME");
    d.teclas = teclasCadastro;
    // The code is read-only because the system numbers buyers; a typed value would be replaced on
    // saving a new one.
    CampoCadastro codigo = SoLeitura(campo("dbCodigo", "COMPRADOR", QStringLiteral("Comprador"), 70));
    d.campos = {codigo, campo("dbNome", "NOME", QStringLiteral("Nome"), 380)};
    // Purchase orders and suppliers both refer to a buyer through their own COMPRADOR column, so a
    // new table that does the same belongs in this list.
    d.usos = {UsadoEm(QStringLiteral("COMPRA"), QStringLiteral("COMPRADOR"), QStringLiteral("pedidos de compra"), true),
              UsadoEm(QStringLiteral("FORNECEDOR"), QStringLiteral("COMPRADOR"), QStringLiteral("fornecedores"), true)};
    return d;
}

TCADCOMPRADOR::TCADCOMPRADOR(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

// The number given here is provisional, because another user may save a buyer before this one is
// stored.
long long TCADCOMPRADOR::Ultimo() { return proximoComprador(*Consulta().connection()); }

// LIMITE has no control on the form, so its starting value has to be written here.
void TCADCOMPRADOR::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("LIMITE")).setAsInteger(0);
}

// If two users both start with 18 and the other saves first, this buyer is stored as 19. An
// existing buyer keeps its code, since orders and suppliers point to it.
void TCADCOMPRADOR::AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo)
{
    // taken again inside the saving transaction, over every company's buyers
    if (inserindo)
        dados.FieldByName(QStringLiteral("COMPRADOR")).setAsInteger(proximoComprador(conexao));
}

// The headings follow the column order of sqlListagem: code first, then name.
void TCADCOMPRADOR::PrepararListagem(ListagemCadastro &l) { l.Colunas = QStringLiteral("CODIGO    NOME"); }

// ---- purchase natures

DefinicaoPesquisa TPESQUISA_NATUREZA_COMPRA::definicao()
{
    return DefinicaoPesquisaNaturezas(QStringLiteral("TPESQUISA_NATUREZA_COMPRA"), QStringLiteral("NATUREZA DE COMPRAS"),
                                      QStringLiteral("NATUREZA_COMPRA"));
}

TPESQUISA_NATUREZA_COMPRA::TPESQUISA_NATUREZA_COMPRA(QWidget *parent) : PesquisaNaturezas(definicao(), parent) {}

DefinicaoCadastro TfrmNaturezaCompra::definicao()
{
    // Starts from the definition shared by the nature registers and then replaces what differs for
    // purchases. The assignment to d.campos below discards any fields the shared definition
    // brought.
    DefinicaoCadastro d = DefinicaoCadastroNaturezas(
        QStringLiteral("TfrmNaturezaCompra"), QStringLiteral("MANUTENÇÃO NATUREZA DE COMPRAS"),
        QStringLiteral("NATUREZA_COMPRA"), QStringLiteral("LISTAGEM PADRAO DE NATUREZA DE COMPRAS"),
        QStringLiteral("Atenção: Grave as Informações !"));
    d.pesquisa = [] { return std::make_unique<TPESQUISA_NATUREZA_COMPRA>(); };
    d.limiteListagem = 64;
    d.teclas = teclasCadastro;
    auto noGrupo = [](CampoCadastro c, const char *grupo) {
        c.grupo = QString::fromUtf8(grupo);
        return c;
    };
    // Builds a field with a fixed list of choices. The S/N hint suits most uses; the sale and
    // freight fields have other letters and overwrite it afterwards.
    auto escolha = [&](const char *controle, const char *coluna, const char *rotulo, QStringList itens,
                       const char *grupo) {
        CampoCadastro c = noGrupo(campo(controle, coluna, QString::fromUtf8(rotulo), 90), grupo);
        c.itens = std::move(itens);
        c.dica = QStringLiteral("S/N");
        return c;
    };
    const char *lancamento = "PARAMETROS - LANÇAMENTO";
    d.campos = {noGrupo(campo("dbCodigo", "NATUREZA", QStringLiteral("NATUREZA"), 70), lancamento),
                noGrupo(campo("dbDescricao", "DESCRICAO", QStringLiteral("DESCRIÇÃO"), 420), lancamento)};
    for (std::size_t i = 0; i < std::size(kBuscas); ++i)
        d.campos.push_back(noGrupo(
            ComBusca(campo(kBuscas[i].controle, kBuscas[i].coluna, QString::fromLatin1(kRotulosBusca[i]), 80)), lancamento));
    const QStringList simNao{QStringLiteral("S"), QStringLiteral("N")};
    d.campos.push_back(escolha("dbExtrato", "EXTRATO", "EXTRATO FINANCEIRO ", simNao, lancamento));
    CampoCadastro venda = escolha("dbTipoVenda", "TIPO_VENDA", "VENDA", {QStringLiteral("A"), QStringLiteral("V")}, lancamento);
    venda.dica = QStringLiteral("[A] - ATACADO    [V] - VAREJO");
    d.campos.push_back(venda);
    CampoCadastro frete = escolha("dbTipoFrete", "TIPO_FRETE", "FRETE", {QStringLiteral("1"), QStringLiteral("2")}, lancamento);
    frete.dica = QStringLiteral("[1] - CIF                [2] - FOB");
    d.campos.push_back(frete);
    for (const auto &c : kChaves) {
        // The control is named after its column, so ESTOQUE becomes "dbESTOQUE". The temporary
        // QByteArray lasts until the end of this statement, which is enough because campo copies
        // the text into a QString.
        CampoCadastro s = escolha(("db" + QByteArray(c.coluna)).constData(), c.coluna, c.rotulo, simNao, c.grupo);
        // The group is compared by content, as comparing the bare pointers would not compare the
        // text. HABILITAR_FINANCEIRO opens a new column because it is the first of its group; if
        // another switch is put before it, this name must change too.
        if (QByteArray(c.grupo) == "HABILITAR")
            s.novaColuna = s.campo == QLatin1String("HABILITAR_FINANCEIRO");
        d.campos.push_back(s);
    }
    return d;
}

TfrmNaturezaCompra::TfrmNaturezaCompra(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

void TfrmNaturezaCompra::NovoRegistro(ClientDataSet &dados)
{
    auto put = [&](const char *coluna, const char *valor) {
        dados.FieldByName(QString::fromLatin1(coluna)).setAsString(QString::fromLatin1(valor));
    };
    // The shared defaults go first, so the values written below win where both set the same
    // column.
    PadroesNovaNatureza(dados);
    // This column is not in kChaves and has no control on the form, so the loop below would miss
    // it.
    put("HABILITAR_NOTA_FISCAL", "N");
    for (const auto &c : kChaves)
        if (c.novo)
            put(c.coluna, c.novo);
}

bool TfrmNaturezaCompra::FormKeyDown(QKeyEvent *e)
{
    // F1 ends here only if a search applied to the focused field. Outside editing, or in a field
    // without a search, the key goes on to the base class.
    if (e->key() == Qt::Key_F1 && editando() && BuscarNoCampo(*this, kBuscas))
        return true;
    return CadastroBase::FormKeyDown(e);
}

// These names are what AbrirFormulario looks up: the buyer search, for one, opens "TCADCOMPRADOR"
// to add a buyer. A class renamed here must be renamed in those calls too.
[[gnu::cold]] void RegistrarFormulariosCadastrosCompras()
{
    FormRegistry::registrar(QStringLiteral("TCADCOMPRADOR"), [] { return new TCADCOMPRADOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_COMPRADOR"), [] { return new TPESQUISA_COMPRADOR; });
    FormRegistry::registrar(QStringLiteral("TfrmNaturezaCompra"), [] { return new TfrmNaturezaCompra; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_NATUREZA_COMPRA"), [] { return new TPESQUISA_NATUREZA_COMPRA; });
}
