/*
 * Defines a one-page customer register over the shared customer dataset and adds what the base
 * register leaves to it: defaults, lookups, the listing and the keys. `definicao` describes the
 * fields, and the constructor then fills the places reserved for looked-up names. On showing, the
 * form loads the selected customer; afterwards another one is reached by typing a code or through
 * the F1 search, both of which ask about unsaved edits first. A new record is filled from fixed
 * values and from the working company's row.
 */
#include "simple_customer.h"

#include "customer_register.h"


#include "core/access/register_lookup.h"
#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/forms/search_form.h"

#include <QDate>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

#include <stdexcept>

namespace {

// Evaluated while the base class arguments are built, so without the data module the form fails
// with this message instead of using a null pointer.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("cadastro de clientes sem o módulo de dados principal");
    return *VIVudorov;
}

// Covers the four settings shared by the ordinary fields; a field that needs more is first put in
// a local variable and completed there. Control and column names are read as Latin-1, while labels
// come as QString because they carry accents.
CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura)
{
    return CampoCadastro{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
}

} // namespace

DefinicaoCadastro TfrmCadClienteJuridica_Simples::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadClienteJuridica_Simples");
    d.titulo = QStringLiteral("Cadastro Cliente");
    d.tabela = QStringLiteral("CLIENTE");
    d.chave = {QStringLiteral("CLIENTE")};
    d.campoNome = QStringLiteral("RAZAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_CLIENTE");
    d.auditoria = ColunasAuditoria::prefixada();
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    d.tituloListagem = QStringLiteral("CADASTRO DE CLIENTE");
    d.usos = UsosDoCliente();
    // Has to match the name of a control in the field list below.
    d.focoNovo = QStringLiteral("dbRazao");
    CampoCadastro codigo = campo("dbCliente", "CLIENTE", QStringLiteral("Código"), 80);
    codigo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro pessoa = campo("dbPessoa", "PESSOA", QStringLiteral("Pessoa"), 130);
    pessoa.itens = {QStringLiteral("F - Física"), QStringLiteral("J - Juridíca")};
    CampoCadastro ddd = campo("dbDDD", "DDD", QStringLiteral("Fone"), 50);
    // Area code and number are separate columns, limited to 3 and 9 characters.
    ddd.tamanhoMaximo = 3;
    CampoCadastro fone = campo("dbFone", "FONEI", QString(), 110);
    fone.tamanhoMaximo = 9;
    CampoCadastro email = campo("dbEmail", "EMAIL", QStringLiteral("e-mail"), 360);
    // An e-mail address keeps the letter case in which it was typed.
    email.maiusculas = false;
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 420);
    anotacao.linhas = 3;
    CampoCadastro entrega = campo("dbEnderecoEntrega", "ENDERECO_ENTREGA", QStringLiteral("Entrega / Endereço"), 420);
    entrega.linhas = 3;
    // Adds only the hint. The search itself is started in FormKeyDown, whose table must list the
    // same control for the hint to hold true.
    auto busca = [](CampoCadastro c) {
        c.dica = QStringLiteral("Pressione [F1]");
        return c;
    };
    // the names beside the codes (the shared dataset's looked-up fields)
    auto exibe = [](const char *controle, const char *) {
        // Only reserves a named place: no column is set here, and the second argument merely shows
        // the reader which one belongs there. The constructor puts the bound text into it.
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.proprio = true;
        return c;
    };
    CampoCadastro cnpj = campo("dbCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150);
    CampoCadastro cpf = campo("dbCPF", "CPF", QStringLiteral("CPF"), 130);
    d.campos = {codigo,
                pessoa,
                campo("dbRazao", "RAZAO", QStringLiteral("Nome/Razão Social"), 420),
                campo("dbFantasia", "FANTASIA", QStringLiteral("Fantasia"), 420),
                busca(campo("dbCidade", "CIDADE", QStringLiteral("Cidade"), 80)),
                exibe("lblNomeCidade", "NOME_CIDADE"),
                campo("dbEndereco", "ENDERECO", QStringLiteral("Endereço"), 420),
                campo("dbNumero", "NUMERO", QStringLiteral("Número"), 80),
                campo("dbBairro", "BAIRRO", QStringLiteral("Bairro"), 300),
                campo("dbCEP", "CEP", QStringLiteral("CEP"), 100),
                cnpj,
                campo("dbInscricao", "INSCRICAO", QStringLiteral("Inscrição Estadual"), 140),
                cpf,
                campo("dbRG", "RG", QStringLiteral("R.G"), 130),
                campo("dbSSP", "SSP", QStringLiteral("SSP"), 40),
                ddd,
                fone,
                email,
                busca(campo("dbSegmento", "SEGMENTO", QStringLiteral("Segmento"), 60)),
                exibe("lblNomeSegmento", "NOME_SEGMENTO"),
                busca(campo("dbVendedor", "VENDEDOR", QStringLiteral("Vendedor"), 60)),
                exibe("lblNomeVendedor", "NOME_VENDEDOR"),
                anotacao,
                entrega};
    return d;
}

TfrmCadClienteJuridica_Simples::TfrmCadClienteJuridica_Simples(QWidget *parent)
    : CadastroBase(definicao(), modulo().SQL_CLIENTE, modulo().CLIENTE, parent)
{
    // Pairs each reserved place with the dataset column shown in it. The first names must equal
    // those given to `exibe` in the definition; a place that is not found is skipped.
    const std::pair<const char *, const char *> nomes[] = {
        {"lblNomeCidade", "NOME_CIDADE"}, {"lblNomeSegmento", "NOME_SEGMENTO"}, {"lblNomeVendedor", "NOME_VENDEDOR"}};
    for (const auto &[painel, coluna] : nomes)
        if (QWidget *p = controle(QString::fromLatin1(painel))) {
            // The text is named after its column, for example "lblNOME_CIDADE", which keeps it
            // distinct from the place "lblNomeCidade" that holds it.
            auto *t = new DBText(QStringLiteral("lbl") + QString::fromLatin1(coluna), DATASOURCE,
                                 QString::fromLatin1(coluna), p);
            t->setFrameShape(QFrame::StyledPanel);
            t->setMinimumWidth(260);
            p->layout()->addWidget(t);
        }
}

// Focus is set after loading, so the window opens ready for another code to be typed.
void TfrmCadClienteJuridica_Simples::FormShow()
{
    Form::FormShow();
    Carregar(ClienteSelecionado);
    if (QWidget *w = controle(QStringLiteral("dbCliente")))
        w->setFocus();
}

// Fills the record being inserted. The customer code is not among the values, since it is drawn
// from the generator when the record is saved.
void TfrmCadClienteJuridica_Simples::NovoRegistro(ClientDataSet &ds)
{
    const QDate hoje = QDate::currentDate();
    auto put = [&](const char *coluna, const QVariant &v) { ds.FieldByName(QString::fromLatin1(coluna)).setValue(v); };
    put("EMPRESA", EmpresaAtual);
    // The registration moment is today at midnight: the column takes a date and time, but only the
    // day counts.
    put("CADASTRO", QDateTime(hoje, QTime(0, 0)));
    put("PESSOA", QStringLiteral("J"));
    put("ENDERECO", QStringLiteral("informe aqui"));
    put("NUMERO", 0);
    put("BAIRRO", QStringLiteral("informe aqui"));
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT CIDADE, CEP, DDD_FONE, PLANO_RECEBER FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    // Without a row for the working company these four columns simply stay as they were.
    if (!q.IsEmpty()) {
        put("CIDADE", q.value(QStringLiteral("CIDADE")));
        put("CEP", q.value(QStringLiteral("CEP")));
        put("DDD", q.value(QStringLiteral("DDD_FONE")));
        put("PLANO_CONTAS", q.value(QStringLiteral("PLANO_RECEBER")));
    }
    put("ATIVO", QStringLiteral("S"));
    put("BLOQUEADO", QStringLiteral("N"));
    put("DIAS_LIMITE_COMPRA", 90);
    put("VISITA_DATA_ULTIMA", hoje);
    // The first visit is planned 90 days ahead: a customer registered on 1 March gets 30 May.
    put("VISITA_DATA_PROXIMA", hoje.addDays(90));
    CarimbarAuditoria(ds);
}

void TfrmCadClienteJuridica_Simples::AbrirPesquisa()
{
    // The leading `::` is required: inside the class the name means this method, which takes no
    // argument and hides the global function.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
    activateWindow();
    // An empty return means nothing was picked, and the customer on show stays.
    if (!codigo.isEmpty())
        Carregar(codigo.toLongLong());
}

void TfrmCadClienteJuridica_Simples::PrepararListagem(ListagemCadastro &l)
{
    // the customer on show, alone
    l.Colunas = QStringLiteral("CODIGO    NOME");
    l.SQL = QStringLiteral("SELECT CLIENTE, RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE");
    // With no customer loaded the parameter becomes 0, so the listing still has a value to run
    // with.
    const bool temRegistro = Dados().Active() && !Dados().IsEmpty();
    l.ParametrosSQL.insert(QStringLiteral("CLIENTE"),
                           temRegistro ? Dados().FieldByName(QStringLiteral("CLIENTE")).Value() : QVariant(0));
}

// Returns true when the key has been dealt with here. The tests go from the special to the
// general: the code field, the F1 lookups, the multi-line fields, and last the base register.
bool TfrmCadClienteJuridica_Simples::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // another customer is shown only once the edits of this one were saved
    // or the user chose to drop them
    if (foco == QLatin1String("dbCliente") && e->key() == Qt::Key_F1) {
        // The key counts as handled even when the user keeps the edits, so that nothing else acts
        // on it.
        if (!PodeDescartar())
            return true;
        AbrirPesquisa();
        return true;
    }
    // During an insert Enter is not a request to load, because the new record's code comes from
    // the generator; the key goes on to the later tests.
    if (foco == QLatin1String("dbCliente") && enter && Dados().State() != DataSetState::Insert) {
        // a code no customer has shows an empty record, without a word
        const long long codigo = qobject_cast<QLineEdit *>(focusWidget())->text().trimmed().toLongLong();
        if (!PodeDescartar())
            return true;
        Carregar(codigo);
        // Goes straight to Form, past the key handling of CadastroBase, because the record has
        // already been loaded here.
        return Form::FormKeyDown(e);
    }
    if (e->key() == Qt::Key_F1 && editando()) {
        // Each row ties a code field to its search window and column. If BuscarNoCampo returns
        // false, F1 carries on to the base register.
        static const BuscaCampo buscas[] = {{"dbCidade", "TPESQUISA_CIDADE", "CIDADE"},
                                            {"dbSegmento", "TPESQUISA_SEGMENTO", "SEGMENTO"},
                                            {"dbVendedor", "TPESQUISA_VENDEDOR", "VENDEDOR"}};
        if (BuscarNoCampo(*this, buscas))
            return true;
    }
    if ((foco == QLatin1String("dbAnotacao") || foco == QLatin1String("dbEnderecoEntrega")) &&
        e->key() == Qt::Key_Escape) {
        // Escape in a multi-line field only leaves the field; it does not reach the base
        // register's own handling.
        if (QWidget *w = controle(QStringLiteral("dbRazao")))
            w->setFocus();
        return true;
    }
    // Returning false leaves the key to the text box, where Enter starts a new line and the arrows
    // move between lines instead of between fields.
    if ((foco == QLatin1String("dbAnotacao") || foco == QLatin1String("dbEnderecoEntrega")) &&
        (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false;
    return CadastroBase::FormKeyDown(e);
}
