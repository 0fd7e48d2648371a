#include "transport_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/register_listing.h"
#include "core/ui/dialogs.h"
#include "core/utils/identifiers.h"
#include "core/utils/masks.h"

namespace
{

CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura)
{
    return CampoCadastro{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
}

// what sets the vehicle pair apart from the driver pair
struct Par {
    const char *pesquisa, *tituloPesquisa, *cadastro, *tituloCadastro, *tabela, *nome;
    const char *ordem; // the search's order column
    std::vector<GridColumn> colunas;
};

// the company's rows of the pair's table whose name begins with the typed text
DefinicaoPesquisa pesquisaDoPar(const Par &p)
{
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(p.pesquisa);
    d.titulo = QString::fromUtf8(p.tituloPesquisa);
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = :EMPRESA AND %2 STARTING WITH :%2 ORDER BY %3")
                .arg(QString::fromLatin1(p.tabela), QString::fromLatin1(p.nome), QString::fromLatin1(p.ordem));
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QString::fromLatin1(p.nome);
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.limpaRetornoAoAbrir = true;
    d.reabreListaInteira = true;
    d.avisoListaVazia = QStringLiteral("Nenhum registro selecionado !");
    d.colunas = p.colunas;
    const QString cadastro = QString::fromLatin1(p.cadastro);
    d.cadastrar = [cadastro] { AbrirFormulario(cadastro); };
    return d;
}

// the register of the pair's table, the company's codes numbered on from its highest
DefinicaoCadastro cadastroDoPar(const Par &p)
{
    DefinicaoCadastro d;
    d.classe = QString::fromLatin1(p.cadastro);
    d.titulo = QString::fromUtf8(p.tituloCadastro);
    d.tabela = QString::fromLatin1(p.tabela);
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    d.campoNome = QString::fromLatin1(p.nome);
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.enterCarregaCodigo = true;
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    return d;
}

const Par &parVeiculo()
{
    static const Par p{"TPESQUISA_VEICULO", "Pesquisa ", "TfrmCadVeiculo", "Veículo", "VEICULO", "DESCRICAO", "CODIGO",
                       {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                        {QStringLiteral("PLACA"), QStringLiteral("Placa"), 100},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}}};
    return p;
}

const Par &parMotorista()
{
    static const Par p{"TPESQUISA_MOTORISTA", "Motorista", "TfrmCadMotorista", "Motorista", "MOTORISTA", "NOME", "NOME",
                       {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                        {QStringLiteral("NOME"), QStringLiteral("Nome"), 380},
                        {QStringLiteral("CPF"), QStringLiteral("CPF"), 130}}};
    return p;
}

// the listing is headed by the company's legal name; its column line is
// filled with blanks to the width the layout gives it
void prepararListagem(ListagemCadastro &l, const char *colunas, int largura)
{
    l.contexto.EmpresaFantasia = EmpresaRazao;
    l.Colunas = QString::fromLatin1(colunas).leftJustified(largura);
}

} // namespace

// ---- searches

DefinicaoPesquisa TPESQUISA_VEICULO::definicao() { return pesquisaDoPar(parVeiculo()); }

TPESQUISA_VEICULO::TPESQUISA_VEICULO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_MOTORISTA::definicao() { return pesquisaDoPar(parMotorista()); }

TPESQUISA_MOTORISTA::TPESQUISA_MOTORISTA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// ---- vehicles

DefinicaoCadastro TfrmCadVeiculo::definicao()
{
    DefinicaoCadastro d = cadastroDoPar(parVeiculo());
    d.pesquisa = [] { return std::make_unique<TPESQUISA_VEICULO>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE VEÍCULO");
    d.focoNovo = QStringLiteral("dbPlaca");
    d.campos = {campo("dbCodigo", "CODIGO", QStringLiteral("Código"), 70),
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 380),
                campo("dbPlaca", "PLACA", QStringLiteral("Placa"), 100),
                campo("dbRNTC", "RNTC", QStringLiteral("RNTC"), 100),
                NaoNegativo(campo("dbTara", "TARA", QStringLiteral("Tara"), 100)),
                NaoNegativo(campo("dbCapKG", "CAPKG", QStringLiteral("Capacidade KG"), 100)),
                NaoNegativo(campo("dbCapM3", "CAPM3", QStringLiteral("Capacidade M3"), 100)),
                campo("dbUF", "UF", QStringLiteral("UF"), 40)};
    return d;
}

TfrmCadVeiculo::TfrmCadVeiculo(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

bool TfrmCadVeiculo::Validar()
{
    // the state the vehicle is licensed in, as the manifest names it
    Field &uf = Dados().FieldByName(QStringLiteral("UF"));
    if (!ValidarUF(uf.AsString().trimmed())) {
        Dialogs::Warning(QStringLiteral("UF Inválida !!!"));
        if (QWidget *w = controle(QStringLiteral("dbUF")))
            w->setFocus();
        return false;
    }
    if (!uf.IsNull())
        uf.setAsString(uf.AsString().trimmed().toUpper());
    return true;
}

void TfrmCadVeiculo::PrepararListagem(ListagemCadastro &l) { prepararListagem(l, "CODIGO    VEICULO", 95); }

// ---- drivers

DefinicaoCadastro TfrmCadMotorista::definicao()
{
    DefinicaoCadastro d = cadastroDoPar(parMotorista());
    d.pesquisa = [] { return std::make_unique<TPESQUISA_MOTORISTA>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE MOTORISTA");
    d.focoNovo = QStringLiteral("dbNome");
    d.campos = {campo("dbCodigo", "CODIGO", QStringLiteral("Código"), 70),
                campo("dbNome", "NOME", QStringLiteral("Nome"), 380),
                campo("dbCPF", "CPF", QStringLiteral("CPF"), 130)};
    d.campos.back().mascara = MascaraCPF;
    return d;
}

TfrmCadMotorista::TfrmCadMotorista(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

bool TfrmCadMotorista::Validar()
{
    Field &cpf = Dados().FieldByName(QStringLiteral("CPF"));
    if (!CHKCpf(cpf.AsString())) {
        Dialogs::Warning(QStringLiteral("CPF Inválido !!!"));
        if (QWidget *w = controle(QStringLiteral("dbCPF")))
            w->setFocus();
        return false;
    }
    cpf.setAsString(CPFArmazenado(cpf.AsString()));
    return true;
}

void TfrmCadMotorista::PrepararListagem(ListagemCadastro &l) { prepararListagem(l, "CODIGO    NOME", 87); }

[[gnu::cold]] void RegistrarFormulariosTransporte()
{
    FormRegistry::registrar(QStringLiteral("TfrmCadVeiculo"), [] { return new TfrmCadVeiculo; });
    FormRegistry::registrar(QStringLiteral("TfrmCadMotorista"), [] { return new TfrmCadMotorista; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_VEICULO"), [] { return new TPESQUISA_VEICULO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_MOTORISTA"), [] { return new TPESQUISA_MOTORISTA; });
}
