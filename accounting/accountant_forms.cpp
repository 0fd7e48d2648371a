/*
 * Describes two person registers and their search windows as data and hands the descriptions to
 * the base classes that run the forms. The helpers of the unnamed namespace hold what both
 * registers share, and each definicao() adds its own table, generator and fields. A register's
 * constructor passes its definition, the name of its city column and the name of its search up to
 * CadastroPessoaContabil, which builds the extras and puts a button into the city panel. When the
 * form is shown, the base does its part first and then the record named by codigoInicial() is
 * opened. Control names such as dbCodigo, dbCidade and pnlCidade tie these pieces together as
 * text, so a rename has to reach each of them.
 */
#include "accountant_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/working_context.h"
#include "core/utils/masks.h"

#include <QBoxLayout>
#include <QDate>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace {

const char *const PaginaCep = "https://buscacepinter.correios.com.br/app/endereco/index.php";

// The first four values fill CampoCadastro by position, so they must follow the order it expects.
// Control and column names are read as Latin-1, one byte to a character, and should stay plain
// ASCII; captions with accents come in as QString.
CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura,
                    const QString &mascara = {})
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
    c.mascara = mascara;
    return c;
}

// Works on its own copy of the field, so it can wrap a campo() call right inside the field list.
CampoCadastro minusculas(CampoCadastro c)
{
    c.maiusculas = false;
    return c;
}

// A place in the field list that names a control but no column: the text shown there comes from
// the displays set up in extrasPessoa.
CampoCadastro painel(const char *controle)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.proprio = true;
    return c;
}

// The control name is fixed because extrasPessoa hangs the person search on dbCodigo; only the
// column differs between the tables.
CampoCadastro codigoPessoa(const char *coluna)
{
    CampoCadastro c = campo("dbCodigo", coluna, QStringLiteral("Código"), 70);
    c.dica = QStringLiteral("Pressione [F1]");
    return c;
}

// The column given here has to be the one the register's constructor passes as colunaCidade, since
// the displays and the city search go by that name.
CampoCadastro cidade(const char *coluna)
{
    CampoCadastro c = campo("dbCidade", coluna, QStringLiteral("Cidade"), 70);
    c.dica = QStringLiteral("Pressione [F1]");
    return c;
}

const QString MascaraCpf = QStringLiteral("999.999.999-99;1;_");
const QString MascaraCep = QStringLiteral("99.999-999;1;_");

// Fills what both registers have in common; the caller still has to add the fields and the search.
// NOME and dbNome are fixed here, so the table needs a column NOME and the field list a control
// dbNome.
DefinicaoCadastro pessoa(const char *classe, const QString &titulo, const char *tabela, const char *chave,
                         const char *gerador, const QString &tituloListagem)
{
    DefinicaoCadastro d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = titulo;
    d.tabela = QString::fromLatin1(tabela);
    d.chave = {QString::fromLatin1(chave)};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QString::fromLatin1(gerador);
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("dbNome");
    d.tituloListagem = tituloListagem;
    return d;
}

// Name and state are two displays in the same panel, each with its own query on CIDADE by the city
// code. colunaCidade goes into both displays and into the city search, so one wrong name would
// break all three.
ExtrasCadastro extrasPessoa(const QString &colunaCidade, const QString &pesquisa)
{
    ExtrasCadastro x;
    x.cabecalhoListagem = QStringLiteral("CODIGO    NOME");
    x.exibicoes = {{QStringLiteral("pnlCidade"), QStringLiteral("NOME_CIDADE"), 50,
                    QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CODIGO"), colunaCidade},
                   {QStringLiteral("pnlCidade"), QStringLiteral("UF_CIDADE"), 2,
                    QStringLiteral("SELECT UF FROM CIDADE WHERE CIDADE = :CODIGO"), colunaCidade}};
    x.buscas = {{QStringLiteral("dbCodigo"), pesquisa, QString()},
                {QStringLiteral("dbCidade"), QStringLiteral("TPESQUISA_CIDADE"), colunaCidade}};
    return x;
}

// The key column does double duty: it is the key of the search and the first column of its list,
// before NOME.
DefinicaoPesquisa pesquisaPessoa(const char *classe, const QString &titulo, const char *tabela, const char *chave,
                                 const QString &tituloCodigo, const char *cadastro)
{
    DefinicaoPesquisa d = PesquisaContabil(
        QString::fromLatin1(classe), titulo, QString::fromLatin1(tabela), QString::fromLatin1(chave),
        QStringLiteral("NOME"),
        {{QString::fromLatin1(chave), tituloCodigo, 70}, {QStringLiteral("NOME"), QStringLiteral("Nome"), 420}}, false);
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    // The lambda runs after this function has returned, so it carries its own copy of the form
    // name.
    const QString registro = QString::fromLatin1(cadastro);
    d.cadastrar = [registro] { AbrirFormulario(registro); };
    return d;
}

} // namespace

// ---- searches

DefinicaoPesquisa TPESQUISA_CONTADOR::definicao()
{
    // The last name is opened as text through AbrirFormulario, so the compiler does not notice
    // when it no longer matches the register.
    return pesquisaPessoa("TPESQUISA_CONTADOR", QStringLiteral("PESQUISA CONTADOR"), "CONTADOR", "CONTADOR",
                          QStringLiteral("Contador"), "TCADCONTADOR");
}

TPESQUISA_CONTADOR::TPESQUISA_CONTADOR(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_RESPONSAVEL::definicao()
{
    return pesquisaPessoa("TPESQUISA_RESPONSAVEL", QStringLiteral("PESQUISA RESPONSAVEL LEGAL"), "RESPONSAVEL",
                          "RESPONSAVEL", QStringLiteral("Código"), "TCADResponsavel");
}

TPESQUISA_RESPONSAVEL::TPESQUISA_RESPONSAVEL(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// ---- the common person register

CadastroPessoaContabil::CadastroPessoaContabil(DefinicaoCadastro def, const QString &colunaCidade,
                                               const QString &pesquisa, QWidget *parent)
    : CadastroContabil(std::move(def), extrasPessoa(colunaCidade, pesquisa), parent)
{
    // The base constructor has to have made the panel by now: it and its layout are used at once,
    // so a definition passed to this class must provide pnlCidade.
    QWidget *pnl = controle(QStringLiteral("pnlCidade"));
    cmdCorreios = new QPushButton(QStringLiteral("www.correios.com.br"), pnl);
    cmdCorreios->setObjectName(QStringLiteral("cmdCorreios"));
    // Keeps the button out of the Tab order, and a click on it does not take the focus from the
    // field being typed.
    cmdCorreios->setFocusPolicy(Qt::NoFocus);
    pnl->layout()->addWidget(cmdCorreios);
    connect(cmdCorreios, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(PaginaCep))); });
}

void CadastroPessoaContabil::FormShow()
{
    // The record is opened here and not in the constructor because codigoInicial() is pure
    // virtual: the derived class's answer cannot be reached while this base is still being built.
    CadastroContabil::FormShow();
    AbrirCodigo(codigoInicial());
}

void CadastroPessoaContabil::NovoRegistro(ClientDataSet &dados)
{
    // Read when the row is made, so it is the company being worked in at that moment.
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
}

// ---- accountant

DefinicaoCadastro TCADCONTADOR::definicao()
{
    DefinicaoCadastro d = pessoa("TCADCONTADOR", QStringLiteral("MANUTENÇÃO CONTADOR"), "CONTADOR", "CONTADOR",
                                 "GEN_CONTADOR", QStringLiteral("LISTAGEM DE CONTADORES"));
    // Makes a new search object on each call and hands its ownership to the caller.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_CONTADOR>(); };
    // the buttons follow the record's state only; saving asks for the right
    d.aplicaDireitos = false;
    // Telephone and fax take eight characters without the area code, which has its own column,
    // DDD_FONE.
    CampoCadastro fone = campo("dbFone", "FONE", QStringLiteral("Fone"), 90);
    fone.tamanhoMaximo = 8;
    CampoCadastro fax = campo("dbFax", "FAX", QStringLiteral("Fax"), 90);
    fax.tamanhoMaximo = 8;
    CampoCadastro ddd = campo("dbDDD", "DDD_FONE", QStringLiteral("DDD"), 40, QStringLiteral("99;0; "));
    CampoCadastro cnpj = campo("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150, MascaraCNPJ);
    cnpj.grupo = QStringLiteral("Pessoa Jurídica");
    CampoCadastro categoria = campo("dbCategoria", "CATEGORIA", QStringLiteral("Categoria"), 220);
    // The longer choice, TÉCNICO EM CONTABILIDADE, has 24 characters and fits the 40 set below; a
    // new choice has to fit as well.
    categoria.itens = {QStringLiteral("CONTADOR"), QStringLiteral("TÉCNICO EM CONTABILIDADE")};
    categoria.tamanhoValor = 40;
    // This table keeps the city code in MUNICIPIO, while RESPONSAVEL keeps it in CIDADE.
    d.campos = {codigoPessoa("CONTADOR"),
                campo("dbNome", "NOME", QStringLiteral("Nome"), 420),
                campo("dbRG", "RG", QStringLiteral("Identidade"), 120),
                campo("dbOrgao", "ORGAO_EXPEDICAO", QStringLiteral("Orgão Expedição"), 60),
                campo("dbUF", "UF", QStringLiteral("UF"), 40),
                campo("dbDataExpedicao", "DATA_EXPEDICAO", QStringLiteral("Data"), 90, QStringLiteral("!99/99/9999;1;_")),
                campo("dbCRC", "CRC", QStringLiteral("CRC"), 120),
                campo("dbCPF", "CPF", QStringLiteral("CPF"), 120, MascaraCpf),
                campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 420),
                campo("dbNumero", "ENDERECO_NUMERO", QStringLiteral("Número"), 70),
                campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300),
                campo("dbCEP", "CEP", QStringLiteral("CEP"), 90, MascaraCep),
                cidade("MUNICIPIO"),
                painel("pnlCidade"),
                ddd,
                fone,
                fax,
                minusculas(campo("dbEmail", "EMAIL", QStringLiteral("email"), 300)),
                categoria,
                cnpj};
    return d;
}

// definicao() is static, so it can be called here before the base exists.
TCADCONTADOR::TCADCONTADOR(QWidget *parent)
    : CadastroPessoaContabil(definicao(), QStringLiteral("MUNICIPIO"), QStringLiteral("TPESQUISA_CONTADOR"), parent)
{
}

int TCADCONTADOR::codigoInicial() const { return CodigoContador; }

void TCADCONTADOR::NovoRegistro(ClientDataSet &dados)
{
    // The base call stamps EMPRESA; without it the new row would not say which company made it.
    // The two values below are starting values that the fields dbOrgao and dbDataExpedicao show
    // for editing.
    CadastroPessoaContabil::NovoRegistro(dados);
    dados.FieldByName(QStringLiteral("ORGAO_EXPEDICAO")).setAsString(QStringLiteral("SSP"));
    dados.FieldByName(QStringLiteral("DATA_EXPEDICAO")).setAsDate(QDate::currentDate());
}

// Counterpart of aplicaDireitos = false in definicao(): as the buttons do not follow the rights,
// this is where the class asks for them.
bool TCADCONTADOR::Validar() { return PermissaoAlterar(); }

// ---- responsible

DefinicaoCadastro TCADResponsavel::definicao()
{
    // Unlike the accountant's definition this one leaves aplicaDireitos at its default, and the
    // class has no Validar of its own.
    DefinicaoCadastro d = pessoa("TCADResponsavel", QStringLiteral("MANUTENÇÃO RESPONSÁVEL LEGAL"), "RESPONSAVEL",
                                 "RESPONSAVEL", "GEN_RESPONSAVEL", QStringLiteral("LISTAGEM RESPONSAVEL LEGAL"));
    d.pesquisa = [] { return std::make_unique<TPESQUISA_RESPONSAVEL>(); };
    CampoCadastro fone = campo("dbFone", "FONE", QStringLiteral("Fone"), 90);
    fone.tamanhoMaximo = 8;
    CampoCadastro tipo = campo("dbTipo", "TIPO", QStringLiteral("Tipo Inscrição"), 80);
    tipo.itens = {QStringLiteral("CPF"), QStringLiteral("CNPJ")};
    // Just long enough for the longer choice: CNPJ has four characters.
    tipo.tamanhoValor = 4;
    d.campos = {codigoPessoa("RESPONSAVEL"),
                campo("dbNome", "NOME", QStringLiteral("Nome"), 420),
                campo("dbCargo", "CARGO", QStringLiteral("Cargo"), 300),
                campo("dbNIT", "NIT", QStringLiteral("NIT"), 130),
                campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 420),
                campo("dbNumero", "ENDERECO_NUMERO", QStringLiteral("Número"), 70),
                campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300),
                campo("dbCEP", "CEP", QStringLiteral("CEP"), 90, MascaraCep),
                cidade("CIDADE"),
                painel("pnlCidade"),
                campo("dbDDD", "DDD_FONE", QStringLiteral("DDD"), 40, QStringLiteral("99;0; ")),
                fone,
                tipo,
                campo("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150, MascaraCNPJ),
                campo("dbCPF", "CPF", QStringLiteral("CPF"), 120, MascaraCpf),
                minusculas(campo("dbEmail", "EMAIL", QStringLiteral("email"), 300))};
    return d;
}

TCADResponsavel::TCADResponsavel(QWidget *parent)
    : CadastroPessoaContabil(definicao(), QStringLiteral("CIDADE"), QStringLiteral("TPESQUISA_RESPONSAVEL"), parent)
{
}

int TCADResponsavel::codigoInicial() const { return CodigoResponsavel; }
