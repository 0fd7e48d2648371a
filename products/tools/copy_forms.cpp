/*
 * Two dialogs that copy products to another company, one product at a time or a whole brand. Both
 * take their codes from fields built by FormFerramenta, obtain the entered code through exigir and
 * stop when it yields none. The single-product dialog also needs its product loaded with Enter
 * before the copy button will act. The copying itself is done by ReplicarProduto and
 * ReplicarMarca; an ErroReplicacao is shown as a warning with its own text, and other exceptions
 * go to tratarErro.
 */
#include "copy_forms.h"

#include "product_copy.h"

#include "core/access/form_launcher.h"
#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared definition of a company field. An empty naoEncontrada switches the not-found message off.
// The name used for the field is that of the destination, so a caller defining another role must
// replace it, as the origin field does.
DefinicaoCodigo empresa(const char *edit, const char *painel, const QString &rotulo, const QString &naoEncontrada)
{
    DefinicaoCodigo d{edit, painel, rotulo, QString(), QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = :CODIGO"),
                      QStringLiteral("a empresa destino")};
    d.aviso = naoEncontrada.isEmpty() ? DefinicaoCodigo::Aviso::Nenhum : DefinicaoCodigo::Aviso::Caixa;
    d.textoAviso = naoEncontrada;
    d.limparPainel = true;
    return d;
}

} // namespace

TFrmReplicarProduto::TFrmReplicarProduto(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TFrmReplicarProduto"));
    setCaption(QStringLiteral("Replicação"));
    DefinicaoCodigo o = empresa("txtEmpresaOrigem", "pnlEmpresaOrigem", QStringLiteral("Empresa Origem"),
                                QStringLiteral("Empresa origem não encontrada !"));
    o.nome = QStringLiteral("a empresa origem");
    origem = adicionarCodigo(o);
    // A plain edit rather than a field from adicionarCodigo: those look up by :CODIGO alone, while
    // a product is found by company and code together, which CarregarProduto does.
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    pnlProduto = ComNome(new QLabel(this), "pnlProduto");
    pnlProduto->setFrameShape(QFrame::StyledPanel);
    auto *linha = new QHBoxLayout;
    linha->addWidget(txtProduto);
    linha->addWidget(pnlProduto, 1);
    campos()->addRow(QStringLiteral("Produto"), linha);
    destino = adicionarCodigo(empresa("txtEmpresaDestino", "pnlEmpresaDestino", QStringLiteral("Empresa Destino"),
                                      QStringLiteral("Empresa destino não encontrada !")));
    cmdReplicar = adicionarBotao("cmdReplicar", QStringLiteral("&Replicar"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&Sair"));
    connect(cmdReplicar, &QPushButton::clicked, this, [this] { cmdReplicarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    // Any change to the product text discards the loaded product, so the button cannot copy one
    // code while the field shows another.
    connect(txtProduto, &QLineEdit::textChanged, this, [this] { carregado_.reset(); });
    origem->edit->setText(QString::number(EmpresaAtual));
}

void TFrmReplicarProduto::FormShow()
{
    FormFerramenta::FormShow();
    try {
        // The constructor only put the working company's code in the field as text; this looks it
        // up when the form is shown, without waiting for the user to confirm it.
        origem->Localizar(conexao());
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

bool TFrmReplicarProduto::FormKeyDown(QKeyEvent *e)
{
    // Both the main Enter and the keypad one load the product, provided the product field has the
    // focus; elsewhere the base form handles the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && QApplication::focusWidget() == txtProduto) {
        try {
            if (CarregarProduto())
                SelectNext();
        } catch (...) {
            tratarErro(std::current_exception());
        }
        // The key counts as handled even when the product was not found, so the base form does not
        // act on it and the focus stays where the failed load left it.
        return true;
    }
    return FormFerramenta::FormKeyDown(e);
}

bool TFrmReplicarProduto::CarregarProduto()
{
    // Emptied before any check, so each early return leaves no product loaded and no stale
    // description on the panel.
    carregado_.reset();
    pnlProduto->clear();
    const auto empresaOrigem = exigir(origem);
    if (!empresaOrigem)
        return false;
    bool ok = false;
    const int produto = txtProduto->text().trimmed().toInt(&ok);
    sql_nomeado::LinhaLida l(conexao(),
                             QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    // toInt fails on empty text, on letters and on numbers beyond the int range; testing ok first
    // means no query is opened for them. "12a" therefore gives the same warning as an unknown
    // code.
    if (!ok || !l.p("EMPRESA", int(*empresaOrigem)).p("PRODUTO", produto).abrir()) {
        Dialogs::Warning(QStringLiteral("Produto não encontrado !!!"));
        txtProduto->setFocus();
        return false;
    }
    pnlProduto->setText(l.t("DESCRICAO"));
    // The company is kept with the product because the copy reads this pair, not the text of the
    // fields.
    carregado_ = std::make_pair(int(*empresaOrigem), produto);
    return true;
}

void TFrmReplicarProduto::cmdReplicarClick()
{
    // A code typed but not confirmed with Enter has not been looked up, so it is refused here.
    if (!carregado_) {
        Dialogs::Warning(QStringLiteral("Informe o produto e confirme com <Enter> !"));
        txtProduto->setFocus();
        return;
    }
    if (!exigir(destino))
        return;
    ReplicarCodigo();
}

// Dereferences the loaded pair and the confirmed destination without testing them;
// cmdReplicarClick makes both checks first, and any new caller must do the same.
void TFrmReplicarProduto::ReplicarCodigo()
{
    try {
        ReplicarProduto(conexao(), carregado_->first, carregado_->second, int(*destino->confirmado()));
        Dialogs::Information(QStringLiteral("Concluído !!!"));
    } catch (const ErroReplicacao &e) {
        Dialogs::Warning(e.texto());
        origem->edit->setFocus();
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

TfrmReplicarProdutosMarca::TfrmReplicarProdutosMarca(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmReplicarProdutosMarca"));
    setCaption(QStringLiteral("Replicação de Dados "));
    DefinicaoCodigo m{"txtMarca", "pnlMarca", QStringLiteral("Marca"), QStringLiteral("TPESQUISA_MARCA"),
                      QStringLiteral("SELECT DESCRICAO FROM MARCA WHERE MARCA = :CODIGO"), QStringLiteral("a marca")};
    // An unknown brand raises no message box of its own from the field; the code is demanded when
    // OK is pressed.
    m.aviso = DefinicaoCodigo::Aviso::Nenhum;
    m.limparPainel = true;
    marca = adicionarCodigo(m);
    destino = adicionarCodigo(empresa("txtEmpresaDestino", "pnlEmpresaDestino", QStringLiteral("Empresa Destino"), QString()));
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("&OK"));
    cmdSair = adicionarBotao("cmdSair", QStringLiteral("&SAIR"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmReplicarProdutosMarca::cmdOKClick()
{
    // Both codes are settled before the question below, which shows the brand's description from
    // its panel and the destination's number.
    const auto m = exigir(marca);
    if (!m)
        return;
    const auto d = exigir(destino);
    if (!d)
        return;
    if (!Dialogs::Confirm(QStringLiteral("Atenção !!!!!!!!!!!!!!!!! \nDeseja Transferir os Produtos ") + marca->painel->text()
                          + QStringLiteral("\nPara Empresa :") + QString::number(*d)
                          + QStringLiteral("\n\nConfirma a Operação ?")))
        return;
    try {
        // There is no origin field here: the products come from the working company. The number
        // copied goes to the status line before the closing message.
        const int copiados = ReplicarMarca(conexao(), EmpresaAtual, *m, int(*d));
        status(QStringLiteral("%1 produto(s) replicado(s)").arg(copiados));
        Dialogs::Information(QStringLiteral("Concluído !"));
    } catch (const ErroReplicacao &e) {
        Dialogs::Warning(e.texto());
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

// Must run before either form can be opened by name. The registry receives functions that build a
// new form on each call, so nothing is constructed at registration.
[[gnu::cold]] void RegistrarReplicacaoProduto()
{
    FormRegistry::registrar(QStringLiteral("TFrmReplicarProduto"), [] { return new TFrmReplicarProduto; });
    FormRegistry::registrar(QStringLiteral("TfrmReplicarProdutosMarca"), [] { return new TfrmReplicarProdutosMarca; });
}
