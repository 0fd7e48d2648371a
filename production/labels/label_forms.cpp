/*
 * Two forms that make labels in two steps: the first writes a text file, the second sends that
 * file to the chosen port. The send button is hidden until a file has been written and is hidden
 * again once it has been sent. The box form takes its data from its own fields, which FormShow
 * fills from an order left in a one-place slot or else from the customer last looked up. The
 * leftover form has no such fields and reads the order and raw-material rows open in the shared
 * DMGrafica.
 */
#include "label_forms.h"

#include "production_labels.h"

#include "production/data/grafica_data_module.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "products/labels/barcode_label_form.h"
#include "products/labels/barcode_labels.h"
#include "sales/delivery/transport_label.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// Suffixes of the object names of the six product rows: index 0 gives txtProdutoI, index 5
// txtProdutoVI.
const char *const kLinhas[] = {"I", "II", "III", "IV", "V", "VI"};

QLineEdit *edit(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

// On a list that is not editable, setCurrentText only picks an entry that exists, so padrao has to
// match one of itens exactly; otherwise the first entry stays chosen.
QComboBox *lista(QWidget *pai, const char *nome, const QStringList &itens, const QString &padrao)
{
    auto *c = ComNome(new QComboBox(pai), nome);
    c->addItems(itens);
    c->setCurrentText(padrao);
    return c;
}

QStringList linguas() { return {QStringLiteral("PPLA - Argox"), QStringLiteral("PPLB - Argox"), QStringLiteral("ZTL  - Zebra")}; }

bool enter(QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// the port chosen, when it is one of the label ports
bool portaValida(const QString &porta)
{
    if (PortasEtiqueta().contains(porta))
        return true;
    Dialogs::Error(QStringLiteral("Porta inválida: %1").arg(porta));
    return false;
}

// Warns about a bad count but still returns it, so the callers have to stop on a result of 0 or
// below and need no message of their own.
int copias(const QString &texto)
{
    const int n = QuantidadeEtiquetas(texto);
    if (n <= 0)
        Dialogs::Warning(QStringLiteral("Informe a quantidade de etiquetas (um número inteiro a partir de 1) !"));
    return n;
}

// Returns a reference to a single static slot, so EtiquetaCaixaDaOrdem and FormShow work on the
// same value although no form exists yet when it is filled.
std::optional<EtiquetaDaOrdem> &etiquetaPendente()
{
    static std::optional<EtiquetaDaOrdem> pendente;
    return pendente;
}

} // namespace

// Call this before the box form is shown, since FormShow is where the slot is read. It holds one
// order: a second call before that replaces the first.
void EtiquetaCaixaDaOrdem(const EtiquetaDaOrdem &dados) { etiquetaPendente() = dados; }

// ---------------------------------------------------------------- box label

QString TfrmEtiquetaProducao::Arquivo() { return Deployment::current().mapDriveC(QStringLiteral("c:\\caixa.txt")); }

TfrmEtiquetaProducao::TfrmEtiquetaProducao(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEtiquetaProducao"));
    setWindowTitle(QStringLiteral("Etiqueta Caixa"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    txtCliente = edit(this, QStringLiteral("txtCliente"));
    txtCliente->setToolTip(QStringLiteral("Pressione [F1]"));
    // Filled by procurarCliente only; read-only and without focus, it is passed over when moving
    // between the fields.
    txtRazao = edit(this, QStringLiteral("txtRazao"));
    txtRazao->setReadOnly(true);
    txtRazao->setFocusPolicy(Qt::NoFocus);
    QStringList quantidades;
    for (int i = 1; i <= 10; ++i)
        quantidades << QString::number(i);
    txtQuantidade = lista(this, "txtQuantidade", quantidades, QStringLiteral("3"));
    // Being editable, the list also takes a typed count such as 25, which is why GerarEtiqueta
    // checks its text through copias. The default 3 is chosen before this, while the list still
    // only accepts its own entries.
    txtQuantidade->setEditable(true);
    cboPorta = lista(this, "cboPorta", PortasEtiqueta(), QStringLiteral("LPT1"));
    cboDrive = lista(this, "cboDrive", linguas(), QStringLiteral("PPLB - Argox"));
    topo->addRow(QStringLiteral("Cliente"), txtCliente);
    topo->addRow(QString(), txtRazao);
    topo->addRow(QStringLiteral("Quantidade"), txtQuantidade);
    topo->addRow(QStringLiteral("Porta"), cboPorta);
    topo->addRow(QStringLiteral("Impressora"), cboDrive);
    txtPDSistema = edit(this, QStringLiteral("txtPDSistema"));
    txtOPSistema = edit(this, QStringLiteral("txtOPSistema"));
    txtOSSistema = edit(this, QStringLiteral("txtOSSistema"));
    txtFiscalNF = edit(this, QStringLiteral("txtFiscalNF"));
    txtFiscalCupom = edit(this, QStringLiteral("txtFiscalCupom"));
    txtFiscalServico = edit(this, QStringLiteral("txtFiscalServico"));
    // The lambda is called on the spot by the closing (), so its captures by reference are used
    // while the constructor is still running. It puts three fields side by side in one row of the
    // form, and the zero margins keep them in line with the other rows.
    topo->addRow(QStringLiteral("Pedido / OP / OS"), [&] {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QLineEdit *e : {txtPDSistema, txtOPSistema, txtOSSistema})
            h->addWidget(e);
        return w;
    }());
    topo->addRow(QStringLiteral("NF / Cupom / Serviço"), [&] {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QLineEdit *e : {txtFiscalNF, txtFiscalCupom, txtFiscalServico})
            h->addWidget(e);
        return w;
    }());
    txtFabricacao = edit(this, QStringLiteral("txtFabricacao"));
    // The mask has the same shape as the dd/MM/yyyy text that FormShow writes here; change both
    // together.
    txtFabricacao->setInputMask(QStringLiteral("99/99/9999;_"));
    txtConferente = edit(this, QStringLiteral("txtConferente"));
    txtConferente->setToolTip(QStringLiteral("Pressione [F1]"));
    topo->addRow(QStringLiteral("Fabricação"), txtFabricacao);
    topo->addRow(QStringLiteral("Conferente"), txtConferente);
    raiz->addLayout(topo);
    auto *produtos = new QGridLayout;
    produtos->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    produtos->addWidget(new QLabel(QStringLiteral("Quant"), this), 0, 1);
    produtos->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 2);
    for (int i = 0; i < 6; ++i) {
        const QString sufixo = QString::fromLatin1(kLinhas[i]);
        // All six rows are created, even those not shown, because FormKeyDown and GerarEtiqueta go
        // through the six pointers.
        txtProduto[size_t(i)] = edit(this, QStringLiteral("txtProduto") + sufixo);
        txtQTD[size_t(i)] = edit(this, QStringLiteral("txtQTD") + sufixo);
        txtDescricao[size_t(i)] = edit(this, QStringLiteral("txtDescricao") + sufixo);
        // Grid row 0 holds the headings, so product row i goes to grid row i + 1.
        produtos->addWidget(txtProduto[size_t(i)], i + 1, 0);
        produtos->addWidget(txtQTD[size_t(i)], i + 1, 1);
        produtos->addWidget(txtDescricao[size_t(i)], i + 1, 2);
        // rows 5 and 6 are not offered
        for (QLineEdit *e : {txtProduto[size_t(i)], txtQTD[size_t(i)], txtDescricao[size_t(i)]})
            e->setVisible(i < 4);
    }
    raiz->addLayout(produtos);
    auto *botoes = new QHBoxLayout;
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Gerar Etiqueta"));
    cmdEnviar = BotaoForm(this, "cmdEnviar", QStringLiteral("Enviar"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    // Hidden until GerarEtiqueta has written the file, so that a file left from an earlier use is
    // not sent by mistake.
    cmdEnviar->setVisible(false);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { GerarEtiqueta(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    for (QPushButton *b : {cmdImprimir, cmdEnviar, cmdFinalizar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
}

void TfrmEtiquetaProducao::FormShow()
{
    Form::FormShow();
    ClientDataSet &c = VIVudorov->CLIENTE;
    // The exchange empties the slot as it reads it, so the order fills the form once and the next
    // opening does not get it again.
    if (const std::optional<EtiquetaDaOrdem> ordem = std::exchange(etiquetaPendente(), std::nullopt)) {
        // opened from a production order: its documents and its product
        const auto numero = [](long long n) { return n ? QString::number(n) : QString(); };
        txtCliente->setText(numero(ordem->cliente));
        // Setting the text from code does not pass through the Enter key handling, so the name has
        // to be looked up here.
        procurarCliente();
        txtPDSistema->setText(numero(ordem->pedido));
        txtOPSistema->setText(numero(ordem->ordem));
        if (ordem->produto) {
            txtProduto[0]->setText(QString::number(ordem->produto));
            // The quantity goes in before the lookup, because procurarProduto writes 1 into a
            // quantity it finds blank.
            txtQTD[0]->setText(ordem->quantidade);
            procurarProduto(0);
        }
    } else if (c.Active() && !c.IsEmpty()) {
        // the customer last looked up
        txtCliente->setText(QString::number(InteiroDoCampo(c, "CLIENTE")));
        procurarCliente();
    }
    txtFabricacao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtCliente->setFocus();
}

// Blank text or text that is not a number is searched as code 0. When no row comes back the name
// is cleared, so the name of the previous customer does not stay beside a new code.
void TfrmEtiquetaProducao::procurarCliente()
{
    const auto r = PrimeiraLinha(VIVudorov->CONEXAO, "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE",
                                 {txtCliente->text().trimmed().toInt()});
    txtRazao->setText(r ? TextoDoValor(r->at(0)) : QString());
}

// linha counts from 0. The product is searched in the working company; one that is not found
// clears the description, but a blank quantity still becomes 1, and a quantity already typed is
// kept.
void TfrmEtiquetaProducao::procurarProduto(int linha)
{
    const auto r = PrimeiraLinha(VIVudorov->CONEXAO,
                                 "SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO",
                                 {EmpresaAtual, txtProduto[size_t(linha)]->text().trimmed().toInt()});
    txtDescricao[size_t(linha)]->setText(r ? TextoDoValor(r->at(0)) : QString());
    if (txtQTD[size_t(linha)]->text().trimmed().isEmpty())
        txtQTD[size_t(linha)]->setText(QStringLiteral("1"));
}

// F1 on the customer or the checker opens a search and ends here with true. Enter runs the lookup
// of the field in focus and then still goes on to Form::FormKeyDown, so the base form's own
// handling of the key is not lost.
bool TfrmEtiquetaProducao::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    if (e->key() == Qt::Key_F1 && w == txtCliente) {
        const QString c = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
        activateWindow();
        // An empty result leaves the code and name already in the form as they were.
        if (!c.isEmpty()) {
            txtCliente->setText(c);
            procurarCliente();
        }
        return true;
    }
    if (e->key() == Qt::Key_F1 && w == txtConferente) {
        const QString c = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CONFERENTE"));
        activateWindow();
        // The search gives a code but the field holds the name, in capitals, as this is the text
        // GerarEtiqueta puts on the label. A code without a row in CONFERENTE changes nothing.
        if (!c.isEmpty())
            if (const auto r = PrimeiraLinha(VIVudorov->CONEXAO, "SELECT NOME FROM CONFERENTE WHERE CODIGO = :CODIGO",
                                             {c.toInt()}))
                txtConferente->setText(TextoDoValor(r->at(0)).toUpper());
        return true;
    }
    if (enter(e)) {
        if (w == txtCliente)
            procurarCliente();
        for (int i = 0; i < 6; ++i)
            if (w == txtProduto[size_t(i)])
                procurarProduto(i);
    }
    return Form::FormKeyDown(e);
}

// Returns true only when the file was written. The count is checked first, so a bad one costs no
// query and leaves the earlier file untouched.
bool TfrmEtiquetaProducao::GerarEtiqueta()
{
    const int n = copias(txtQuantidade->currentText());
    if (n <= 0)
        return false;
    EtiquetaCaixa e;
    e.cliente = txtCliente->text().trimmed().toInt();
    // The customer is read again from the code instead of taking txtRazao: the label also needs
    // the trade name, city and state, and a code typed without Enter has not been looked up. The
    // LEFT JOIN keeps a customer who has no city. With no customer found these fields stay empty
    // and the label is still made.
    if (const auto c = PrimeiraLinha(VIVudorov->CONEXAO,
                                     "SELECT C.RAZAO, C.FANTASIA, D.DESCRICAO, D.UF FROM CLIENTE C "
                                     "LEFT JOIN CIDADE D ON D.CIDADE = C.CIDADE WHERE C.CLIENTE = :CLIENTE",
                                     {e.cliente})) {
        e.razao = TextoDoValor(c->at(0));
        e.fantasia = TextoDoValor(c->at(1));
        e.cidade = TextoDoValor(c->at(2));
        e.uf = TextoDoValor(c->at(3));
    }
    e.pdSistema = txtPDSistema->text();
    e.opSistema = txtOPSistema->text();
    e.osSistema = txtOSSistema->text();
    e.nf = txtFiscalNF->text();
    e.cupom = txtFiscalCupom->text();
    e.servico = txtFiscalServico->text();
    // Six entries are passed on, blank rows included, so an entry's position in the list is its
    // row on the form.
    for (int i = 0; i < 6; ++i)
        e.produtos.push_back({txtProduto[size_t(i)]->text(), txtQTD[size_t(i)]->text(), txtDescricao[size_t(i)]->text()});
    e.fabricacao = txtFabricacao->text();
    e.conferente = txtConferente->text().toUpper();
    if (!GravarArquivoEtiquetas(Arquivo(), LinhasEtiquetaCaixa(e, n)))
        return false;
    cmdEnviar->setVisible(true);
    return true;
}

void TfrmEtiquetaProducao::cmdEnviarClick()
{
    const QString porta = cboPorta->currentText().trimmed();
    // The port is checked before anything is sent. The button goes away only after a successful
    // send, so a failed one can be tried again, while sending twice needs the file to be generated
    // again.
    if (portaValida(porta) && EnviarArquivoEtiquetas(Arquivo(), porta))
        cmdEnviar->setVisible(false);
}

// ---------------------------------------------------------------- leftover labels

QString TfrmEtiquetaSobra::Arquivo() { return Deployment::current().mapDriveC(QStringLiteral("c:\\sobra.txt")); }

TfrmEtiquetaSobra::TfrmEtiquetaSobra(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEtiquetaSobra"));
    setWindowTitle(QStringLiteral("Etiqueta"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    // A free text field here, not a list, so the count is checked by copias when the label is
    // generated.
    txtQuantidade = edit(this, QStringLiteral("txtQuantidade"));
    txtQuantidade->setText(QStringLiteral("1"));
    cboPorta = lista(this, "cboPorta", PortasEtiqueta(), QStringLiteral("LPT1"));
    cboDrive = lista(this, "cboDrive", linguas(), QStringLiteral("PPLB - Argox"));
    topo->addRow(QStringLiteral("Quantidade"), txtQuantidade);
    topo->addRow(QStringLiteral("Porta"), cboPorta);
    topo->addRow(QStringLiteral("Impressora"), cboDrive);
    raiz->addLayout(topo);
    auto *botoes = new QHBoxLayout;
    cmdGerar = BotaoForm(this, "cmdGerar", QStringLiteral("&Gerar Etiqueta"));
    cmdEnviar = BotaoForm(this, "cmdEnviar", QStringLiteral("Enviar"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    cmdEnviar->setVisible(false);
    connect(cmdGerar, &QPushButton::clicked, this, [this] { GerarEtiqueta(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    for (QPushButton *b : {cmdGerar, cmdEnviar, cmdFinalizar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
}

bool TfrmEtiquetaSobra::GerarEtiqueta()
{
    const int n = copias(txtQuantidade->text());
    if (n <= 0)
        return false;
    // Has to come before DMGrafica is used below, as it makes the module when there is none.
    CriarDMGrafica();
    ClientDataSet &o = DMGrafica->ORDEM;
    ClientDataSet &alm = DMGrafica->PRODUCAO_ALMOXARIFADO;
    // 0 stands for no open order. The date is then left invalid and the list of reels empty, but
    // the file is still written with these values.
    const int numero = o.Active() && !o.IsEmpty() ? int(InteiroDoCampo(o, "NUMERO")) : 0;
    const QDate data = numero && !o.FieldByName(QStringLiteral("DATA")).IsNull()
                           ? o.FieldByName(QStringLiteral("DATA")).AsDate()
                           : QDate();
    std::vector<SobraBobina> bobinas;
    if (numero && alm.Active()) {
        // The loop moves the current row of a data set that other forms share, so its position is
        // kept here and put back afterwards.
        const int atual = alm.RecNo();
        // Record numbers run from 1 to RecordCount, so an empty set adds no reel.
        for (int r = 1; r <= alm.RecordCount(); ++r) {
            alm.setRecNo(r);
            bobinas.push_back({int(InteiroDoCampo(alm, "PRODUTO")), alm.FieldByName(QStringLiteral("LOTE")).AsString().trimmed(),
                               alm.FieldByName(QStringLiteral("DESCRICAO")).AsString(), DecimalDoCampo(alm, "LARGURA"),
                               DecimalDoCampo(alm, "SOBRA")});
        }
        // The position is restored only if it is a real row; with no rows there is nothing to go
        // back to.
        if (atual > 0 && atual <= alm.RecordCount())
            alm.setRecNo(atual);
    }
    if (!GravarArquivoEtiquetas(Arquivo(), LinhasEtiquetaSobra(numero, data, bobinas, n)))
        return false;
    cmdEnviar->setVisible(true);
    return true;
}

void TfrmEtiquetaSobra::cmdEnviarClick()
{
    const QString porta = cboPorta->currentText().trimmed();
    // Works as in the box form, but on this form's own file, so generating one kind of label does
    // not overwrite the other.
    if (portaValida(porta) && EnviarArquivoEtiquetas(Arquivo(), porta))
        cmdEnviar->setVisible(false);
}

// The registered names are the same as the object names set in the constructors. Each factory
// makes a new form without a parent, so no widget owns it at that point.
[[gnu::cold]] void RegistrarEtiquetasProducao()
{
    FormRegistry::registrar(QStringLiteral("TfrmEtiquetaProducao"), [] { return new TfrmEtiquetaProducao; });
    FormRegistry::registrar(QStringLiteral("TfrmEtiquetaSobra"), [] { return new TfrmEtiquetaSobra; });
}
