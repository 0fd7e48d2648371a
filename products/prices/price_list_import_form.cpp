/*
 * Lets the user name a price-list file, a brand, a group and a margin, and runs the import on OK.
 * The four fields are handed over as typed; reading and checking them belongs to the import
 * functions, whose refusals come back as exceptions and are shown as warnings. The list box
 * receives the lines of the products created.
 */
#include "price_list_import_form.h"

#include "price_list_import.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmImportarTabelaPreco::TfrmImportarTabelaPreco(Connection *c, QWidget *parent) : FormFerramenta(c, parent)
{
    setObjectName(QStringLiteral("TfrmImportarTabelaPreco"));
    setCaption(QStringLiteral("Importação/Exportação de dados"));
    setNavigationKeys(false);
    mmLayout = ComNome(new QPlainTextEdit(this), "mmLayout");
    mmLayout->setReadOnly(true);
    mmLayout->setPlainText(QStringLiteral("| Referencia | Descricao |Preco Compra|\nReferencia\nDescricao\nPrecoCompra\n"
                                          "Delimitado por pipeline"));
    // The layout note is help text, so it stays out of the Tab order.
    mmLayout->setFocusPolicy(Qt::NoFocus);
    mmLayout->setMaximumHeight(110);
    campos()->addRow(mmLayout);
    txtArquivo = adicionarTexto("txtArquivo", QStringLiteral("Arquivo"), QStringLiteral("c\\"));
    txtMarca = adicionarTexto("txtMarca", QStringLiteral("Marca"), QStringLiteral("1"));
    txtMarca->setToolTip(QStringLiteral("Pressione [F1]"));
    txtGrupo = adicionarTexto("txtGrupo", QStringLiteral("Grupo"), QStringLiteral("1"));
    txtGrupo->setToolTip(QStringLiteral("Pressione [F1]"));
    txtMargem = adicionarTexto("txtMargem", QStringLiteral("Margem Lucro"), QStringLiteral("140"));
    lstProdutos = ComNome(new QListWidget(this), "lstProdutos");
    campos()->addRow(lstProdutos);
    cmdOK = adicionarBotao("cmdOK", QStringLiteral("OK"));
    cmdFinalizar = adicionarBotao("cmdFinalizar", QStringLiteral("Finalizar"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

bool TfrmImportarTabelaPreco::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = QApplication::focusWidget();
    if (e->key() == Qt::Key_F1 && (foco == txtMarca || foco == txtGrupo)) {
        // The cast holds because the condition above has already matched the focused widget with
        // one of the two line edits.
        auto *campo = static_cast<QLineEdit *>(foco);
        const QString pick = AbrirPesquisa(foco == txtMarca ? QStringLiteral("TPESQUISA_MARCA") : QStringLiteral("TPESQUISA_GRUPO"));
        // Closing the search without a choice keeps the code already typed.
        if (!pick.isEmpty())
            campo->setText(pick);
        campo->setFocus();
        return true;
    }
    return FormFerramenta::FormKeyDown(e);
}

// Each early return puts the focus back on the file field. Past those checks, everything that can
// be refused runs inside the try block.
void TfrmImportarTabelaPreco::cmdOKClick()
{
    const QString caminho = txtArquivo->text().trimmed();
    if (caminho.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o caminho do arquivo !"));
        txtArquivo->setFocus();
        return;
    }
    QFile arquivo(caminho);
    // A folder may exist under the given path, so the path must be a regular file before it is
    // opened.
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
        Dialogs::Warning(QStringLiteral("Arquivo não encontrado !"));
        txtArquivo->setFocus();
        return;
    }
    try {
        const std::vector<LinhaTabelaPreco> linhas = LerTabelaPreco(TextoTabelaPreco(arquivo.readAll()));
        // Cleared after the file has been read and accepted: a bad file leaves the previous
        // import's lines on show, while a refusal by the import itself leaves the box empty.
        lstProdutos->clear();
        const QStringList lista = ImportarTabelaPreco(
            conexao(), {EmpresaAtual, txtMarca->text(), txtGrupo->text(), txtMargem->text()}, linhas);
        lstProdutos->addItems(lista);
        status(QStringLiteral("%1 produto(s) importado(s)").arg(lista.size()));
    } catch (const ErroTabelaPreco &e) {
        // A refusal the import foresees is a plain warning; other exceptions, such as database
        // errors, go to the handler shared by the tool forms.
        Dialogs::Warning(e.texto());
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

[[gnu::cold]] void RegistrarImportacaoTabelaPreco()
{
    FormRegistry::registrar(QStringLiteral("TfrmImportarTabelaPreco"), [] { return new TfrmImportarTabelaPreco; });
}
