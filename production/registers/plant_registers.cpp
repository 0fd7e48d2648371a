/*
 * Builds six register forms and six search forms from one set of constants. Each constant carries
 * the table, columns, captions and switches of one register, and the two definicao functions turn
 * it into the definition that the base form is constructed with. The concrete classes only choose
 * a constant. A register reaches its search through a factory in its definition, while a search
 * opens its register by catalogue name, so the names in the constants must match those registered
 * at the end.
 */
#include "plant_registers.h"

#include "production/data/grafica_data_module.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"

#include <QLabel>
#include <QStatusBar>

// The constants below are filled by position, so a field added or moved here must be added or
// moved in all six. Forms keep a reference to their constant, which therefore has to outlive them.
struct MembroGrafica {
    const char *cadastro, *tituloCadastro;
    const char *pesquisa, *tituloPesquisa;
    const char *tabela, *codigo, *nome;
    const char *rotuloCodigo, *rotuloNome; // the register's labels
    const char *colunaNome;                // the search grid's heading of the name
    // True makes a new row take the working company, which needs an EMPRESA field in the
    // register's dataset.
    bool comEmpresa;
    const char *tituloListagem, *cabecalhoListagem;
    const char *trabalho; // the print job's title (empty: the listing's default)
    // False blanks the count label once the search has opened.
    bool contaAoAbrir;
    ::Query TDMGrafica::*consulta;
    ClientDataSet TDMGrafica::*dados;
};

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }

// COR is both the table and its key column here, so the same text stands twice in a row.
const MembroGrafica kCores{"TCADCORES", "MANUTENÇÃO DE CORES", "TPESQUISA_CORES", "CORES", "COR", "COR",
                           "DESCRICAO", "Cor", "Descrição", "Cor", false, "LISTAGEM DE CORES", "CODIGO    COR", "",
                           false, &TDMGrafica::SQL_COR, &TDMGrafica::COR};
const MembroGrafica kConferente{"TCADCONFERENTE", "MANUTENÇÃO DE CONFERENTE", "TPESQUISA_CONFERENTE", "CONFERENTE",
                                "CONFERENTE", "CODIGO", "NOME", "Código", "Nome", "Nome", true,
                                "LISTAGEM DE CONFERENTE", "CODIGO    NOME", "", false,
                                &TDMGrafica::SQL_CONFERENTE, &TDMGrafica::CONFERENTE};
const MembroGrafica kRebobinador{"TCADREBOBINADOR", "MANUTENÇÃO DE REBOBINADOR", "TPESQUISA_REBOBINADOR",
                                 "REBOBINADOR", "REBOBINADOR", "CODIGO", "NOME", "Código", "Nome", "Nome", true,
                                 "LISTAGEM DE REBOBINADOR", "CODIGO    NOME", "", true,
                                 &TDMGrafica::SQL_REBOBINADOR, &TDMGrafica::REBOBINADOR};
const MembroGrafica kImpressor{"TCADIMPRESSOR", "MANUTENÇÃO DE IMPRESSOR", "TPESQUISA_IMPRESSOR", "IMPRESSOR",
                               "IMPRESSOR", "CODIGO", "NOME", "Código", "Nome", "Nome", true,
                               "LISTAGEM DE IMPRESSOR", "CODIGO    NOME", "CADASTRO", true,
                               &TDMGrafica::SQL_IMPRESSOR, &TDMGrafica::IMPRESSOR};
// The name column is DESCRICAO although the labels say Nome; the SQL uses the column, the screen
// the label.
const MembroGrafica kMaquina{"TCADMAQUINA_GRAFICA", "MANUTENÇÃO DE MÁQUINA", "TPESQUISA_MAQUINA_GRAFICA", "MÁQUINA",
                             "MAQUINA_GRAFICA", "CODIGO", "DESCRICAO", "Código", "Nome", "Nome", true,
                             "LISTAGEM DE MAQUINA", "CODIGO    NOME", "CADASTRO", true,
                             &TDMGrafica::SQL_MAQUINA, &TDMGrafica::MAQUINA};
const MembroGrafica kEmbalador{"TCADEMBALADOR", "MANUTENÇÃO DE EMBALADOR", "TPESQUISA_EMBALADOR", "EMBALADOR",
                               "EMBALADOR", "CODIGO", "NOME", "Código", "Nome", "Nome", true,
                               "LISTAGEM DE EMBALADOR", "CODIGO    NOME", "", false,
                               &TDMGrafica::SQL_EMBALADOR, &TDMGrafica::EMBALADOR};

} // namespace

// ---- registers

DefinicaoCadastro CadastroGrafica::definicao(const MembroGrafica &m)
{
    // Static and fed by parameter because it runs while the base is being constructed, before
    // membro_ is bound.
    DefinicaoCadastro d;
    d.classe = L(m.cadastro);
    d.titulo = L(m.tituloCadastro);
    d.tabela = L(m.tabela);
    d.chave = {L(m.codigo)};
    d.campoNome = L(m.nome);
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.codigoDaTabela = true;
    d.avisoSair.clear();
    // Captures the constant's address, not a copy, so the factory stays valid only as long as the
    // constant does. It builds the common search class directly, which behaves like the concrete
    // one because that adds only a constructor.
    d.pesquisa = [mp = &m]() -> std::unique_ptr<Form> { return std::make_unique<PesquisaGrafica>(*mp, nullptr); };
    d.tituloListagem = L(m.tituloListagem);
    // Table and column names cannot be bound as SQL parameters, so they are put into the text and
    // must come from constants, not from typed input. For colours this gives SELECT COR, DESCRICAO
    // FROM COR ORDER BY DESCRICAO.
    d.sqlListagem = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2").arg(L(m.codigo), L(m.nome), L(m.tabela));
    d.limiteListagem = 65;
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};
    CampoCadastro codigo{QStringLiteral("dbCodigo"), L(m.codigo), L(m.rotuloCodigo), 70};
    CampoCadastro nome{QStringLiteral("EditDESCRICAO"), L(m.nome), L(m.rotuloNome), 380};
    // The code is read-only because it is numbered by the program; only the name is left to type.
    d.campos = {SoLeitura(codigo), nome};
    return d;
}

CadastroGrafica::CadastroGrafica(const MembroGrafica &m, QWidget *parent)
    : CadastroBase(definicao(m), nullptr, parent), membro_(m)
{
}

void CadastroGrafica::NovoRegistro(ClientDataSet &dados)
{
    if (membro_.comEmpresa)
        dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
}

void CadastroGrafica::PrepararListagem(ListagemCadastro &l)
{
    l.Colunas = L(membro_.cabecalhoListagem);
    // Looks at the first character, so trabalho may be empty but must not be null.
    if (*membro_.trabalho)
        l.TituloImpressao = L(membro_.trabalho);
}

// ---- searches

DefinicaoPesquisa PesquisaGrafica::definicao(const MembroGrafica &m)
{
    DefinicaoPesquisa d;
    d.classe = L(m.pesquisa);
    d.titulo = L(m.tituloPesquisa);
    // The parameter is named after the name column: for CONFERENTE the filter reads WHERE NOME
    // STARTING WITH :NOME, a match on the beginning of the name.
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE %2 STARTING WITH :%2 ORDER BY %2").arg(L(m.tabela), L(m.nome));
    d.campoChave = L(m.codigo);
    d.campoNome = L(m.nome);
    d.colunas = {{L(m.codigo), QStringLiteral("Código"), 70}, {L(m.nome), L(m.colunaNome), 380}};
    const QString cadastro = L(m.cadastro);
    // Holds its own copy of the catalogue name, so it does not depend on the constant.
    d.cadastrar = [cadastro] { AbrirFormulario(cadastro); };
    return d;
}

PesquisaGrafica::PesquisaGrafica(const MembroGrafica &m, QWidget *parent)
    : PesquisaBase(definicao(m), nullptr, parent), membro_(m)
{
}

void PesquisaGrafica::FormShow()
{
    // Must come first: clearing the label before the base has run would let a count written during
    // opening remain.
    PesquisaBase::FormShow();
    // these lists tell their count only after F5
    if (!membro_.contaAoAbrir)
        if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
            l->clear();
}

// Defines both constructors of a pair. The header uses the same macro name with two arguments and
// undefines it, which is what allows this three-argument form.
#define ERP_MEMBRO_GRAFICA(cadastro, pesquisa, membro)                                                                 \
    cadastro::cadastro(QWidget *parent) : CadastroGrafica(membro, parent) {}                                           \
    pesquisa::pesquisa(QWidget *parent) : PesquisaGrafica(membro, parent) {}

// Each line must pair the classes with their own constant; a wrong one would compile and open
// another register's table.
ERP_MEMBRO_GRAFICA(TCADCORES, TPESQUISA_CORES, kCores)
ERP_MEMBRO_GRAFICA(TCADCONFERENTE, TPESQUISA_CONFERENTE, kConferente)
ERP_MEMBRO_GRAFICA(TCADREBOBINADOR, TPESQUISA_REBOBINADOR, kRebobinador)
ERP_MEMBRO_GRAFICA(TCADIMPRESSOR, TPESQUISA_IMPRESSOR, kImpressor)
ERP_MEMBRO_GRAFICA(TCADMAQUINA_GRAFICA, TPESQUISA_MAQUINA_GRAFICA, kMaquina)
ERP_MEMBRO_GRAFICA(TCADEMBALADOR, TPESQUISA_EMBALADOR, kEmbalador)

#undef ERP_MEMBRO_GRAFICA

[[gnu::cold]] void RegistrarCadastrosGrafica()
{
    // Each factory creates a new form without a parent when it is run, not at registration. A
    // further register needs its constant, its macro line here and in the header, and two entries
    // in this list.
    FormRegistry::registrar(QStringLiteral("TCADCORES"), [] { return new TCADCORES; });
    FormRegistry::registrar(QStringLiteral("TCADCONFERENTE"), [] { return new TCADCONFERENTE; });
    FormRegistry::registrar(QStringLiteral("TCADREBOBINADOR"), [] { return new TCADREBOBINADOR; });
    FormRegistry::registrar(QStringLiteral("TCADIMPRESSOR"), [] { return new TCADIMPRESSOR; });
    FormRegistry::registrar(QStringLiteral("TCADMAQUINA_GRAFICA"), [] { return new TCADMAQUINA_GRAFICA; });
    FormRegistry::registrar(QStringLiteral("TCADEMBALADOR"), [] { return new TCADEMBALADOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CORES"), [] { return new TPESQUISA_CORES; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CONFERENTE"), [] { return new TPESQUISA_CONFERENTE; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_REBOBINADOR"), [] { return new TPESQUISA_REBOBINADOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_IMPRESSOR"), [] { return new TPESQUISA_IMPRESSOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_MAQUINA_GRAFICA"), [] { return new TPESQUISA_MAQUINA_GRAFICA; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_EMBALADOR"), [] { return new TPESQUISA_EMBALADOR; });
}
