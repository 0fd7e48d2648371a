/*
 * Lets the user search for and maintain salespeople, including their message settings and web
 * password. definicao() describes the fields, CadastroBase builds the controls from it, and the
 * constructor then finds or fills some of them by name, so the names in both places must agree.
 * The register works on the query and data set of the main data module, which must exist before
 * the form is created. Signals of the data source keep the document fields in step with the kind
 * of person. The typed password lives only in its edit until Validar puts its hash into the
 * record.
 */
#include "salesperson_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/access/user_password.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/utils/masks.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <stdexcept>

namespace {

// Stops with an exception instead of dereferencing a null pointer. The register's constructor
// calls it while preparing the base class arguments, so without the module no part of the form is
// built.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("cadastro de vendedores sem o módulo de dados principal");
    return *VIVudorov;
}

const QStringList simNao = {QStringLiteral("SIM"), QStringLiteral("NÃO")};

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_VENDEDOR::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_VENDEDOR");
    d.titulo = QStringLiteral("PESQUISA DE VENDEDORES");
    // STARTING WITH matches the beginning of the name: MAR finds MARIA but not ANA MARIA. Only
    // active salespeople are offered, while the printed listing of the register below has no such
    // filter. COMISSAO is fetched but gets no grid column.
    d.sql = QStringLiteral("SELECT VENDEDOR, NOME, FONE, CELULAR, COMISSAO FROM VENDEDOR "
                           "WHERE ATIVO = 'S' AND NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("VENDEDOR");
    d.campoNome = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 320},
                 {QStringLiteral("FONE"), QStringLiteral("Fone"), 110},
                 {QStringLiteral("CELULAR"), QStringLiteral("Celular"), 110}};
    // Opens the register by its catalogue name and under its menu entry, so the string must equal
    // the one registered at the end of the file.
    d.cadastrar = [] { AbrirFormularioMenu(QStringLiteral("MNUVendedores"), QStringLiteral("TCADVendedor")); };
    return d;
}

TPESQUISA_VENDEDOR::TPESQUISA_VENDEDOR(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// ---- register

DefinicaoCadastro TCADVendedor::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADVendedor");
    d.titulo = QStringLiteral("MANUTENÇÃO DE VENDEDOR");
    d.tabela = QStringLiteral("VENDEDOR");
    d.chave = {QStringLiteral("VENDEDOR")};
    d.campoNome = QStringLiteral("NOME");
    // New codes come from the generator named below, not from the user.
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_VENDEDOR");
    d.auditoria = ColunasAuditoria::prefixada();
    d.enterCarregaCodigo = true;
    d.tituloListagem = QStringLiteral("LISTAGEM DE VENDEDORES");
    d.sqlListagem = QStringLiteral("SELECT VENDEDOR,NOME FROM VENDEDOR ORDER BY NOME");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

    // Both are captured by reference, and campo copies their current values into each field it
    // makes. The order of the statements below therefore decides the layout: a field made after
    // aba changes lands on the new tab, and one made while grupo is set joins that group.
    QString aba, grupo;
    auto campo = [&](const char *controle, const char *coluna, const QString &rotulo, int largura) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
        c.aba = aba;
        c.grupo = grupo;
        return c;
    };
    auto escolha = [&](const char *controle, const char *coluna, const QString &rotulo, QStringList itens) {
        CampoCadastro c = campo(controle, coluna, rotulo, 90);
        c.itens = std::move(itens);
        return c;
    };
    // The hint only announces F1. The search itself is chosen in FormKeyDown, so a field made here
    // also needs a row in the table there.
    auto busca = [&](const char *controle, const char *coluna, const QString &rotulo) {
        CampoCadastro c = campo(controle, coluna, rotulo, 80);
        c.dica = QStringLiteral("Pressione [F1]");
        return c;
    };
    // Works on its own copy and returns it, so it can wrap a field in the middle of a list. It is
    // used for the e-mail addresses, which keep their case.
    auto minusculas = [](CampoCadastro c) {
        c.maiusculas = false;
        return c;
    };
    auto &campos = d.campos;

    aba = QStringLiteral("Cadastro");
    // A place without a column: the constructor puts lblUltimo into it, looking it up as
    // "pnlUltimo".
    CampoCadastro ultimo;
    ultimo.controle = QStringLiteral("pnlUltimo");
    ultimo.rotulo = QStringLiteral("Último");
    ultimo.aba = aba;
    ultimo.proprio = true;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 420);
    anotacao.linhas = 3;
    // a CNPJ of digits, or of letters in its twelve leading places
    CampoCadastro cnpj = campo("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150);
    cnpj.mascara = MascaraCNPJ;
    campos = {campo("dbCodigo", "VENDEDOR", QStringLiteral("Vendedor"), 80),
              ultimo,
              campo("dbNome", "NOME", QStringLiteral("Nome"), 420),
              escolha("dbPessoa", "PESSOA", QStringLiteral("Pessoa"), {QStringLiteral("FISICA"), QStringLiteral("JURIDICA")}),
              campo("dbCPF", "CPF", QStringLiteral("CPF"), 130),
              campo("dbRG", "RG", QStringLiteral("RG"), 130),
              cnpj,
              campo("dbIE", "IE", QStringLiteral("Inscrição Estadual"), 130),
              campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 420),
              campo("dbNumero", "NUMERO", QStringLiteral("Número"), 80),
              campo("dbComplemento", "COMPLEMENTO", QStringLiteral("Complemento"), 420),
              campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300),
              campo("dbCEP", "CEP", QStringLiteral("CEP"), 100),
              busca("dbCidade", "CIDADE", QStringLiteral("Cidade")),
              busca("dbRegiao", "REGIAO", QStringLiteral("Região")),
              campo("dbDDD", "DDD", QStringLiteral("DDD"), 50),
              campo("dbFone", "FONE", QStringLiteral("Fone"), 120),
              campo("dbCelular", "CELULAR", QStringLiteral("Celular"), 120),
              minusculas(campo("dbEmail", "EMAIL", QStringLiteral("Email"), 360)),
              campo("dbComissao", "COMISSAO", QStringLiteral("% Comissão Venda"), 80),
              campo("dbDesconto", "DESCONTO_MAXIMO_ATACADO", QStringLiteral("% Desconto Máximo"), 80),
              escolha("dbAtivo", "ATIVO", QStringLiteral("Ativo"), {QStringLiteral("Sim"), QStringLiteral("Não")}),
              busca("dbSupervisor", "SUPERVISOR", QStringLiteral("Supervisor")),
              campo("dbCadastro", "CADASTRO", QStringLiteral("Cadastro"), 100),
              anotacao};

    aba = QStringLiteral("Android");
    campos.push_back(escolha("dbSFV", "SFV", QStringLiteral("Rovozez Avudeze"), {QStringLiteral("S"), QStringLiteral("N")}));
    campos.push_back(escolha("dbAlterarPreco", "ALTERAR_PRECO", QStringLiteral("Alterar Preço"), {QStringLiteral("S"), QStringLiteral("N")}));
    campos.push_back(escolha("dbAlterarDesconto", "ALTERAR_DESCONTO", QStringLiteral("Alterar Desconto"), {QStringLiteral("S"), QStringLiteral("N")}));
    campos.push_back(escolha("dbCompleto", "TOLVI_COMPLETO", QStringLiteral("Gerar banco dados Completo"), {QStringLiteral("S"), QStringLiteral("N")}));
    campos.push_back(campo("dbAtualizar", "ATUALIZAR", QStringLiteral("Atualizar (dias)"), 60));
    campos.push_back(campo("dbCreditos", "CREDITOS", QStringLiteral("Créditos"), 90));
    CampoCadastro ultimaSfv = campo("dbUltimaSFV", "ULTIMA_SFV", QStringLiteral("Última troca"), 100);
    ultimaSfv.somenteLeitura = true;
    campos.push_back(ultimaSfv);
    campos.push_back(busca("dbTabela", "TABELA", QStringLiteral("Tabela de Preço")));
    grupo = QStringLiteral("[sms/e-mail]");
    // endereco tells whether the recipient's e-mail and mobile number are kept on the
    // salesperson's record. It is false for CLIENTE, which gets just the two switches.
    const struct {
        const char *prefixo, *rotulo;
        bool endereco;
    } destinos[] = {{"VENDEDOR", "Vendedor", true},       {"SUPERVISOR", "Supervisor", true},
                    {"FATURAMENTO", "Faturamento", true}, {"ADMINISTRADOR", "Administrador", true},
                    {"CLIENTE", "Cliente", false}};
    // Field names are built from the prefix. VENDEDOR gives the columns VENDEDOR_ENVIAR_SMS,
    // VENDEDOR_ENVIAR_EMAIL, VENDEDOR_EMAIL and VENDEDOR_SMS_CELULAR, each with a control of the
    // same name behind "db". Four recipients with four fields and CLIENTE with two make 18 fields.
    for (const auto &dst : destinos) {
        const QString p = QString::fromLatin1(dst.prefixo);
        const QString r = QString::fromLatin1(dst.rotulo);
        auto nome = [&](const char *sufixo) { return (p + QLatin1String(sufixo)).toLatin1(); };
        // Kept in named variables because constData() only points into them; the bytes must
        // outlive the calls that read the pointer.
        const QByteArray sms = nome("_ENVIAR_SMS"), mail = nome("_ENVIAR_EMAIL");
        CampoCadastro s = escolha(("db" + sms).constData(), sms.constData(), r + QStringLiteral(" SMS"), simNao);
        s.tamanhoValor = 3;
        CampoCadastro m = escolha(("db" + mail).constData(), mail.constData(), r + QStringLiteral(" e-mail"), simNao);
        m.tamanhoValor = 3;
        campos.push_back(s);
        campos.push_back(m);
        if (dst.endereco) {
            const QByteArray email = nome("_EMAIL"), celular = nome("_SMS_CELULAR");
            campos.push_back(minusculas(campo(("db" + email).constData(), email.constData(), r + QStringLiteral(" email"), 300)));
            campos.push_back(campo(("db" + celular).constData(), celular.constData(), r + QStringLiteral(" celular"), 120));
        }
    }
    // Relies on CLIENTE being the last recipient and having no address fields, so that the last
    // field added is its e-mail switch. Reordering destinos would move the note to another field.
    campos.back().nota = QStringLiteral("*Informar email no cadastro de cliente !");
    // Without this the password field below would also fall into the message group.
    grupo.clear();

    aba = QStringLiteral("WEB");
    // the typed password, bound to no column: Validar stores its hash
    CampoCadastro senha = campo("txtSenhaWeb", "", QStringLiteral("Senha WEB"), 160);
    senha.senha = true;
    senha.nota = QStringLiteral("*A senha eh maiúscula");
    campos.push_back(senha);
    return d;
}

TCADVendedor::TCADVendedor(QWidget *parent) : CadastroBase(definicao(), modulo().SQL_VENDEDOR, modulo().VENDEDOR, parent)
{
    // The base constructor has already built the controls, so the edit can be found by name. The
    // pointer is used unchecked from here on, which makes the field in definicao() mandatory.
    txtSenhaWeb = findChild<QLineEdit *>(QStringLiteral("txtSenhaWeb"));
    lblUltimo = new QLabel(this);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    lblUltimo->setFrameShape(QFrame::StyledPanel);
    lblUltimo->setMinimumWidth(80);
    ColocarNoPainel(QStringLiteral("pnlUltimo"), lblUltimo);
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarDocumentos(); });
    // Changing the kind of person swaps the document fields at once, before the record is saved.
    // Other columns do not affect them and are ignored.
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &f) {
        if (f.compare(QLatin1String("PESSOA"), Qt::CaseInsensitive) == 0)
            mostrarDocumentos();
    });
    // a password typed belongs to the record being edited only
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] {
        if (!editando())
            txtSenhaWeb->clear();
        mostrarDocumentos();
    });
}

// Asks the database over the register's connection instead of reading the open data set, which
// need not hold the latest record. Runs when the form is shown and after each save.
void TCADVendedor::mostrarUltimo()
{
    lblUltimo->setText(QString::number(UltimoCodigo(*Consulta().connection(), QStringLiteral("VENDEDOR"),
                                                    QStringLiteral("VENDEDOR"))));
}

// Shows CNPJ and IE for a company, CPF and RG for an individual. Only the first letter counts, so
// the "F" of a new record and the list's "FISICA" give the same result. With a closed or empty
// data set, or a blank PESSOA, neither test holds and all four fields are hidden.
void TCADVendedor::mostrarDocumentos()
{
    ClientDataSet &ds = Dados();
    const QString pessoa = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("PESSOA")).AsString().trimmed().toUpper()
                                                        : QString();
    const bool juridica = pessoa.startsWith(QLatin1Char('J'));
    const bool fisica = pessoa.startsWith(QLatin1Char('F'));
    auto mostrar = [this](const char *nome, bool sim) {
        QWidget *w = controle(QString::fromLatin1(nome));
        if (!w)
            return;
        w->setVisible(sim);
        // The caption is a separate label tied to the control as its buddy. It has to be switched
        // too, or it would stay behind without its field.
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == w)
                l->setVisible(sim);
    };
    mostrar("dbCNPJ", juridica);
    mostrar("dbIE", juridica);
    mostrar("dbCPF", fisica);
    mostrar("dbRG", fisica);
}

void TCADVendedor::FormShow()
{
    CadastroBase::FormShow(); // raises GEN_VENDEDOR to the highest code
    // Must follow the base call, which prepares the register. The focus is set last, after the
    // fields have been shown or hidden, and is left alone if the code control does not exist.
    mostrarUltimo();
    mostrarDocumentos();
    if (QWidget *w = controle(QStringLiteral("dbCodigo")))
        w->setFocus();
}

void TCADVendedor::NovoRegistro(ClientDataSet &dados)
{
    // Brings the user back to the first tab, where the main fields are, when the new record is
    // started from another one.
    if (PageControl)
        PageControl->setCurrentIndex(0);
    auto texto = [&](const char *c, const char *v) { dados.FieldByName(QString::fromLatin1(c)).setAsString(QString::fromLatin1(v)); };
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    dados.FieldByName(QStringLiteral("CADASTRO")).setAsDate(QDate::currentDate());
    // Starts as an individual, the case in which mostrarDocumentos shows CPF and RG.
    texto("PESSOA", "F");
    texto("CPF", "00.000.00-00");
    texto("CNPJ", "00.000.000/0000-00");
    texto("ATIVO", "S");
    texto("SFV", "S");
    dados.FieldByName(QStringLiteral("COMISSAO")).setAsInteger(0);
    dados.FieldByName(QStringLiteral("DESCONTO_MAXIMO_PERMITIDO")).setAsInteger(0);
    CarimbarAuditoria(dados);
    // Keeps a password typed earlier from being hashed into the new record.
    txtSenhaWeb->clear();
}

// Upper-cases the password before hashing it, as the note beside the field announces: abc is
// stored as the hash of ABC. When nothing is left after normalizing, SENHA_WEB is not touched, so
// a save without a new password keeps the old one. It returns true in every case and so never
// holds back a save.
bool TCADVendedor::Validar()
{
    // a new web password is stored only as its hash
    const QString senha = NormalizarSenha(txtSenhaWeb->text().toUpper());
    if (!senha.isEmpty())
        Dados().FieldByName(QStringLiteral("SENHA_WEB")).setAsString(GuardarSenha(senha));
    return true;
}

void TCADVendedor::DepoisDeGravar(bool)
{
    // Once stored, the text must go, or the next save would hash and write it again.
    txtSenhaWeb->clear();
    mostrarUltimo();
}

void TCADVendedor::AbrirPesquisa()
{
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which takes no argument. An empty code means that nothing was picked, and the current record
    // then stays as it is.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_VENDEDOR"));
    activateWindow();
    if (!codigo.isEmpty())
        Carregar(codigo.toLongLong());
}

void TCADVendedor::PrepararListagem(ListagemCadastro &l)
{
    l.TituloImpressao = QStringLiteral("Listagem de Vendedor");
    // The heading is aligned by hand with the detail columns: VENDEDOR takes places 1 to 8, two
    // blanks follow, and NOME starts at 11, the position given to the name below. Moving one means
    // moving the other.
    l.Colunas = QStringLiteral("VENDEDOR  NOME");
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("VENDEDOR"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("NOME"), 11)};
}

bool TCADVendedor::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Outside editing F1 skips the searches and goes to the base form, as it does when
    // BuscarNoCampo returns false. The table is static, so it is set up once and shared by all key
    // presses.
    if (e->key() == Qt::Key_F1 && editando()) {
        static const BuscaCampo buscas[] = {{"dbCidade", "TPESQUISA_CIDADE", "CIDADE"},
                                            {"dbRegiao", "TPESQUISA_REGIAO", "REGIAO"},
                                            {"dbTabela", "TPESQUISA_TABELA_PRECOS", "TABELA", true},
                                            {"dbSupervisor", "TPESQUISA_VENDEDOR", "SUPERVISOR", true}};
        if (BuscarNoCampo(*this, buscas))
            return true;
    }
    // Has to come before the base call, so that Enter and the vertical arrows work inside the
    // multi-line note and are not handled by the form. Other keys pressed there still reach the
    // base.
    if (foco == QLatin1String("dbAnotacao") && (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false; // the memo keeps its lines
    return CadastroBase::FormKeyDown(e);
}

// Only the factories are stored here. The check for the main data module runs when the register is
// opened, so registering works without it. The search name is also the one that AbrirPesquisa and
// the supervisor field pass, so all of them must change together.
[[gnu::cold]] void RegistrarFormulariosVendedor()
{
    FormRegistry::registrar(QStringLiteral("TCADVendedor"), [] { return new TCADVendedor; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_VENDEDOR"), [] { return new TPESQUISA_VENDEDOR; });
}
