/*
 * Runs the registration screen as a chain of steps: fetch a page, convert its texts into the
 * edits, let the user correct them, then write the customer. The fetch fills pagina_ and textos_,
 * the converters read textos_ alone, and the registration reads the edits alone. Each step enables
 * the button of the next: Sintegra leads to ConverterSintegra and CadastrarCliente, Receita to
 * ConverterRFB and CadastrarConsumidor. Both paths end in cadastrar, which checks the city code,
 * inserts the row and opens the customer register.
 */
#include "web_lookup_form.h"

#include "web_lookup_customer.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/net/http_client.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace {

// The queries of this form and the calls into the customer functions share this one connection, so
// the main data module must exist before the form is shown.
Connection &conexao() { return VIVudorov->CONEXAO; }

} // namespace

// The four buttons created with a final false are the later steps of the two paths; the fetches
// and the converters enable them as the user advances.
TfrmCadastro::TfrmCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCadastro"));
    setCaption(QStringLiteral("Consulta Situação Cadastral"));
    setWindowState(Qt::WindowMaximized);
    setKeyPreview(true);
    auto *l = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    cboUF = new QComboBox(this);
    cboUF->setObjectName(QStringLiteral("cboUF"));
    cboUF->setEditable(true);
    cboUF->addItems(EstadosConsultaWeb());
    cboUF->setCurrentText(QStringLiteral("RO - RONDONIA"));
    cmdSintegra = BotaoForm(this, "cmdSintegra", QStringLiteral("Sintegra"));
    cmdConverterSintegra = BotaoForm(this, "cmdConverterSintegra", QStringLiteral("Converter SINTEGRA"), false);
    cmdReceita = BotaoForm(this, "cmdReceita", QStringLiteral("Receita Federal - Consulta CPF"));
    cmdConverterRFB = BotaoForm(this, "cmdConverterRFB", QStringLiteral("Converter RFB"), false);
    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    for (QWidget *w : std::initializer_list<QWidget *>{cboUF, cmdSintegra, cmdConverterSintegra, cmdReceita,
                                                       cmdConverterRFB, lblAguarde})
        topo->addWidget(w);
    topo->addStretch();
    l->addLayout(topo);

    mCadastro = new QPlainTextEdit(this);
    mCadastro->setObjectName(QStringLiteral("mCadastro"));
    mCadastro->setReadOnly(true);
    l->addWidget(mCadastro, 1);

    auto *g = new QGridLayout;
    int linha = 0;
    // Lays the edits out two to a row, each with its label on the left. The sixth call finds linha
    // at 5, which gives row 2 and columns 2 and 3. The order of the calls is therefore the order
    // on the screen.
    auto campo = [&](const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        auto *r = new QLabel(rotulo, this);
        r->setFrameShape(QFrame::Panel);
        g->addWidget(r, linha / 2, (linha % 2) * 2);
        g->addWidget(e, linha / 2, (linha % 2) * 2 + 1);
        ++linha;
        return e;
    };
    txtCadCNPJ = campo("txtCadCNPJ", QStringLiteral("CPF/CNPJ"));
    txtCadIE = campo("txtCadIE", QStringLiteral("Inscrição Estadual"));
    txtCadNome = campo("txtCadNome", QStringLiteral("Razão Social"));
    txtCadFantasia = campo("txtCadFantasia", QStringLiteral("Fantasia"));
    txtCadEndereco = campo("txtCadEndereco", QStringLiteral("Endereço"));
    txtCadNumero = campo("txtCadNumero", QStringLiteral("Número"));
    txtCadBairro = campo("txtCadBairro", QStringLiteral("Bairro"));
    txtCadCompl = campo("txtCadCompl", QStringLiteral("Complemento"));
    txtCadCidade = campo("txtCadCidade", QStringLiteral("Cidade"));
    txtCadUF = campo("txtCadUF", QStringLiteral("UF"));
    txtCADCEP = campo("txtCADCEP", QStringLiteral("CEP"));
    txtSituacao = campo("txtSituacao", QStringLiteral("Situação Cadastral"));
    // no wider than the customer's columns they fill
    {
        using namespace CamposCliente;
        // QLineEdit cuts text set by code to this length as well as typed text, so what mostrar
        // puts in is held to the column too.
        const std::pair<QLineEdit *, int> larguras[] = {{txtCadCNPJ, Cnpj},         {txtCadIE, Inscricao},
                                                         {txtCadNome, Razao},        {txtCadFantasia, Fantasia},
                                                         {txtCadEndereco, Endereco}, {txtCadBairro, Bairro},
                                                         {txtCadCompl, Complemento}, {txtCADCEP, Cep}};
        for (const auto &[edit, largura] : larguras)
            edit->setMaxLength(largura);
    }
    txtCodigoCidade = campo("txtCodigoCidade", QStringLiteral("Código Cidade IBGE"));
    // The validator restrains typing only; text set from the database or from the F1 search passes
    // it by, which is why cadastrar parses the code again.
    txtCodigoCidade->setValidator(new QIntValidator(0, 99999999, txtCodigoCidade));
    txtCodigoCidade->setToolTip(QStringLiteral("Pressione [F1]"));
    pnl_NomeCidade = new QLabel(this);
    pnl_NomeCidade->setObjectName(QStringLiteral("pnl_NomeCidade"));
    pnl_NomeCidade->setFrameShape(QFrame::StyledPanel);
    // Thirteen fields have been placed by now, so linha is 13 and the city's name lands in row 6,
    // columns 2 and 3, right beside its code.
    g->addWidget(pnl_NomeCidade, linha / 2, (linha % 2) * 2, 1, 2);
    l->addLayout(g);

    auto *baixo = new QHBoxLayout;
    cmdCadastrarCliente = BotaoForm(this, "cmdCadastrarCliente", QStringLiteral("[CNPJ] - Cadastrar Cliente"), false);
    cmdCadastrarConsumidor = BotaoForm(this, "cmdCadastrarConsumidor", QStringLiteral("[CPF] - Cadastrar Consumidor"), false);
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("Finalizar"));
    baixo->addWidget(cmdCadastrarCliente);
    baixo->addWidget(cmdCadastrarConsumidor);
    baixo->addStretch();
    baixo->addWidget(cmdFinalizar);
    l->addLayout(baixo);

    connect(cmdSintegra, &QPushButton::clicked, this, [this] { Sintegra(); });
    connect(cmdReceita, &QPushButton::clicked, this, [this] { Receita(); });
    connect(cmdConverterSintegra, &QPushButton::clicked, this, [this] { ConverterSintegra(); });
    connect(cmdConverterRFB, &QPushButton::clicked, this, [this] { ConverterRFB(); });
    connect(cmdCadastrarCliente, &QPushButton::clicked, this, [this] { CadastrarCliente(); });
    connect(cmdCadastrarConsumidor, &QPushButton::clicked, this, [this] { CadastrarConsumidor(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

// Proposes the working company's own city as the customer's. The converters leave this code alone,
// so it stays until the user changes it. The waiting label is emptied here because it was created
// with its text.
void TfrmCadastro::FormShow()
{
    lblAguarde->clear();
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT CIDADE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    txtCodigoCidade->setText(q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("CIDADE"))));
    Form::FormShow();
}

bool TfrmCadastro::FormKeyDown(QKeyEvent *e)
{
    // F1 and Enter have a meaning of their own only while the city code has the focus; elsewhere
    // they go to the base form like other keys. An empty answer from the search keeps the code
    // already there.
    if (focusWidget() == txtCodigoCidade) {
        if (e->key() == Qt::Key_F1) {
            const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_CIDADE"));
            if (!escolha.isEmpty())
                txtCodigoCidade->setText(escolha);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            ConsultarCidade();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

// Puts a page in place without the network, leaving both members as a successful buscar would. The
// two must change together, since the converters read textos_ and not the HTML. The buttons are
// not touched.
void TfrmCadastro::setPagina(const QByteArray &html, const QByteArray &charset)
{
    pagina_ = html;
    textos_ = TextosDaPagina(html, charset);
}

namespace {

// a fetch on a thread of its own: what it left once `pronta`
struct Busca {
    // Written last by the fetching thread. The interface thread reads the other two members only
    // after seeing it true, and the atomic store and load make their contents visible by then;
    // setting it earlier would be a data race.
    std::atomic<bool> pronta{false};
    HttpClient::Response resposta;
    QStringList textos;
};

// the margin the interface gives the fetch past the site's time limit
constexpr int kMargemEsperaMs = 2000;

} // namespace

// Fetches and parses a page on a detached thread while a local event loop keeps the form painting.
// pagina_ and textos_ are replaced only on success, so a timeout, a refused connection or an error
// status leaves the previous page in place. The result is false in those three cases, after a
// message to the user.
bool TfrmCadastro::buscar(const QString &endereco)
{
    lblAguarde->setText(QStringLiteral("Aguarde... acessando site..."));
    HttpClient http;
    http.setTimeout(tempoLimiteMs);
    try {
        // The certificate file is optional: with no entry, or when reading or applying it throws,
        // the request goes ahead with the client as it stands.
        const QString ca = Deployment::current().value(QStringLiteral("CONSULTAS/CA_ARQUIVO")).trimmed();
        if (!ca.isEmpty())
            http.setCaBundle(ca);
    } catch (const std::exception &) {
    }
    // the request and the reading of the page off the interface thread; the
    // thread owns its share of what it fills, so a wait given up leaves it
    // nothing to touch here
    auto busca = std::make_shared<Busca>();
    // The client and the address are captured by copy because this method can return on a timeout
    // while the thread is still running. For the same reason nothing in the thread may refer to
    // the form.
    std::thread([busca, http, endereco] {
        busca->resposta = http.get(endereco);
        if (busca->resposta.success())
            busca->textos = TextosDaPagina(busca->resposta.body, CharsetDoTipo(busca->resposta.header("Content-Type")));
        busca->pronta = true;
    }).detach();
    // the form keeps painting meanwhile, its controls off
    setEnabled(false);
    // Polling every 20 ms spares the thread from signalling an object that may be gone by then.
    // With the default limit of 30000 ms and the margin of 2000 ms, the wait ends after about 32
    // seconds at the latest.
    QEventLoop espera;
    QElapsedTimer relogio;
    relogio.start();
    QTimer tique;
    tique.setInterval(20);
    connect(&tique, &QTimer::timeout, &espera, [&] {
        if (busca->pronta || relogio.elapsed() > qint64(tempoLimiteMs) + kMargemEsperaMs)
            espera.quit();
    });
    tique.start();
    // A fetch that is already done skips the loop.
    if (!busca->pronta)
        espera.exec();
    setEnabled(true);
    lblAguarde->clear();
    // The flag is read afresh, so an answer that arrives just as the time runs out is still used.
    if (!busca->pronta) {
        Dialogs::Information(QStringLiteral("O site não respondeu a tempo."));
        return false;
    }
    const HttpClient::Response &r = busca->resposta;
    if (!r.success()) {
        // r.ok tells an answer with an error status, such as 404, from no answer at all, where
        // only the error text is of use.
        Dialogs::Information(r.ok ? QStringLiteral("O site respondeu com o código %1.").arg(r.status)
                                  : QStringLiteral("Não foi possível acessar o site:\r") + r.error);
        return false;
    }
    pagina_ = r.body;
    textos_ = busca->textos;
    return true;
}

// The first two characters of the combo are the state, so "RO - RONDONIA" gives "RO". The combo is
// editable: an unknown state, or "EX", yields an empty address and no request is made. The
// converter is enabled whatever the outcome and works on the page textos_ holds.
bool TfrmCadastro::Sintegra()
{
    const QString endereco = EnderecoSintegraUF(cboUF->currentText().left(2), txtCadCNPJ->text());
    bool veio = false;
    if (!endereco.isEmpty())
        veio = buscar(endereco);
    cmdConverterSintegra->setEnabled(true);
    return veio;
}

bool TfrmCadastro::Receita()
{
    const bool veio = buscar(EnderecoReceitaCPF(txtCadCNPJ->text()));
    cmdConverterRFB->setEnabled(true);
    return veio;
}

// Overwrites all the edits filled from a page, so a field the page lacks is emptied instead of
// keeping the previous customer's value. The memo shows the raw texts, against which the user can
// compare the fields. The city code has no source in d and is left as it is.
void TfrmCadastro::mostrar(const DadosCadastroWeb &d)
{
    mCadastro->setPlainText(textos_.join(QLatin1Char('\n')));
    txtCadCNPJ->setText(d.cnpj);
    txtCadNome->setText(d.nome);
    txtCadFantasia->setText(d.fantasia);
    txtCadIE->setText(d.inscricao);
    txtCadCidade->setText(d.cidade);
    txtCadBairro->setText(d.bairro);
    txtCadEndereco->setText(d.endereco);
    txtCadNumero->setText(d.numero);
    txtCadCompl->setText(d.complemento);
    txtCADCEP->setText(d.cep);
    txtCadUF->setText(d.uf);
    txtSituacao->setText(d.situacao);
}

void TfrmCadastro::ConverterSintegra()
{
    mostrar(LerPaginaSintegra(textos_));
    cmdCadastrarCliente->setEnabled(true);
}

// The CPF page is read for a number, a name and a status, with no address among them. The address
// of the working company stands in for it, which agrees with the city code proposed by FormShow.
// The user can still change it in the edits before registering.
void TfrmCadastro::ConverterRFB()
{
    DadosCadastroWeb d = LerPaginaReceitaCPF(textos_);
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT NOME_CIDADE, BAIRRO, ENDERECO, NUMERO, CEP, UF FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    auto empresa = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
    d.cidade = empresa("NOME_CIDADE");
    d.bairro = empresa("BAIRRO");
    d.endereco = empresa("ENDERECO");
    d.numero = empresa("NUMERO");
    d.cep = empresa("CEP");
    d.uf = empresa("UF");
    mostrar(d);
    cmdCadastrarConsumidor->setEnabled(true);
}

// Takes the values from the edits and not from the page, so the user's corrections are what gets
// written.
DadosCadastroWeb TfrmCadastro::dados() const
{
    DadosCadastroWeb d;
    d.cnpj = txtCadCNPJ->text().trimmed();
    d.nome = txtCadNome->text().trimmed();
    d.fantasia = txtCadFantasia->text().trimmed();
    d.inscricao = txtCadIE->text().trimmed();
    d.cidade = txtCadCidade->text().trimmed();
    d.bairro = txtCadBairro->text().trimmed();
    d.endereco = txtCadEndereco->text().trimmed();
    d.numero = txtCadNumero->text().trimmed();
    d.complemento = txtCadCompl->text().trimmed();
    d.cep = txtCADCEP->text().trimmed();
    d.uf = txtCadUF->text().trimmed();
    d.situacao = txtSituacao->text().trimmed();
    return d;
}

// Text that is no number becomes 0 and is looked up as such. When no city is found the label is
// cleared, so it doesn't go on naming the city of an earlier code.
bool TfrmCadastro::ConsultarCidade()
{
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT DESCRICAO, UF FROM CIDADE WHERE CIDADE = :CIDADE"));
    q.setParam(QStringLiteral("CIDADE"), txtCodigoCidade->text().trimmed().toInt());
    q.Open();
    if (q.IsEmpty()) {
        pnl_NomeCidade->clear();
        return false;
    }
    pnl_NomeCidade->setText(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed() + QStringLiteral("-") +
                            dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed());
    return true;
}

// Checks the fields in the order of this table and stops at the first blank one, giving it the
// focus, so the user sees one message at a time. The complement and the status are not required.
int TfrmCadastro::CadastrarCliente()
{
    const struct {
        QLineEdit *edit;
        const char *aviso;
    } obrigatorios[] = {
        {txtCadCNPJ, "Informe o CNPJ "},
        {txtCadIE, "Informe a Inscrição Estadual "},
        {txtCadNome, "Informe o Nome/Razão Social !"},
        {txtCadFantasia, "Informe a Fantasia !"},
        {txtCadEndereco, "Informe o Endereco !"},
        {txtCadNumero, "Informe o Numero !"},
        {txtCadBairro, "Informe o Bairro !"},
        {txtCADCEP, "Informe o CEP !"},
        {txtCadCidade, "Informe a Cidade !"},
        {txtCadUF, "Informe a UF !"},
        {txtCodigoCidade, "Informe o código da cidade !"},
    };
    for (const auto &o : obrigatorios) {
        if (o.edit->text().trimmed().isEmpty()) {
            Dialogs::Information(QString::fromUtf8(o.aviso));
            o.edit->setFocus();
            return 0;
        }
    }
    // ClienteDoCNPJ answers 0 for no match, so the condition holds only for an existing customer,
    // whose code goes into the message.
    if (const int existente = ClienteDoCNPJ(conexao(), txtCadCNPJ->text().trimmed())) {
        Dialogs::Information(QStringLiteral("Cliente[CNPJ] já cadastro !\rCódigo:") + QString::number(existente));
        return 0;
    }
    return cadastrar(QLatin1Char('J'));
}

int TfrmCadastro::CadastrarConsumidor() { return cadastrar(QLatin1Char('F')); }

// Last step of both kinds of registration; pessoa decides which column receives the number. It
// returns 0 when the city code is not a number or not in the register. An exception from
// CadastrarClienteWeb, such as for house number "12A", passes through before a customer is
// selected or the register opened.
int TfrmCadastro::cadastrar(QChar pessoa)
{
    bool ok = false;
    const int cidade = txtCodigoCidade->text().trimmed().toInt(&ok);
    if (!ok || !CidadeExiste(conexao(), cidade)) {
        Dialogs::Information(QStringLiteral("Informe o código da cidade !"));
        txtCodigoCidade->setFocus();
        return 0;
    }
    ConsultarCidade();
    const int codigo = CadastrarClienteWeb(conexao(), dados(), pessoa, cidade, EmpresaAtual);
    Dialogs::Information(QStringLiteral("Cliente Cadastrado com sucesso !!!\rCliente:") + QString::number(codigo));
    // Must be set before the register is opened, since that form is called by name alone and gets
    // no code from here.
    ClienteSelecionado = codigo;
    AbrirFormulario(QStringLiteral("TCADCliente"));
    return codigo;
}
