/*
 * Collects the data of an opening or closing term on screen and has it written as a document. The
 * base form does all the work; each subclass only supplies its name, its caption and the Termo
 * value, which selects labels, wording and file name. The print button runs GerarTermo, which
 * converts the date, gathers the fields, reads the company, builds the path and passes a new
 * document to EscreverTermo. The document comes from a replaceable factory shared by all the term
 * forms, with ODT as the default.
 */
#include "terms_forms.h"

#include "book_data.h"

#include "core/config/deployment.h"
#include "core/docs/documento_odt.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/standard_report.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

std::unique_ptr<DocumentoTexto> documentoOdt(const QString &caminho) { return std::make_unique<DocumentoOdt>(caminho); }

// Holds the one factory for the whole process. The local static is initialised on the first call,
// so it is ready however early setFabricaDocumento is used.
FormTermoLivro::FabricaDocumento &fabrica()
{
    static FormTermoLivro::FabricaDocumento f = documentoOdt;
    return f;
}

} // namespace

// Passing an empty function restores the ODT factory. The holder is therefore never empty, and
// GerarTermo can call it without a test.
void FormTermoLivro::setFabricaDocumento(FabricaDocumento f) { fabrica() = f ? std::move(f) : FabricaDocumento(documentoOdt); }

QString FormTermoLivro::PastaTermos()
{
    // A configured PASTA_TERMOS takes precedence; when it is empty, the default folder on drive C
    // is used. Each goes through its own mapping, one for drive C paths and one for typed paths.
    const QString pasta = Deployment::current().value(QStringLiteral("PASTA_TERMOS"));
    return pasta.isEmpty() ? Deployment::current().mapDriveC(QStringLiteral("c:\\termos\\"))
                           : Deployment::current().mapTypedPath(pasta);
}

FormTermoLivro::FormTermoLivro(const QString &classe, const QString &caption, LivrosContabeis::Termo termo, QWidget *parent)
    : Form(parent), termo_(termo)
{
    setObjectName(classe);
    setCaption(caption);
    setNavigationKeys(true);
    const bool abertura = termo == LivrosContabeis::Termo::Abertura;
    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    txtLivro = edit("txtLivro");
    txtPaginas = edit("txtPaginas");
    txtPaginaInicial = edit("txtPaginaInicial");
    txtPaginaFinal = edit("txtPaginaFinal");
    txtData = edit("txtData");
    txtData->setInputMask(QStringLiteral("99/99/9999;_"));
    opDiario = new QRadioButton(QStringLiteral("Livro Diário"), this);
    opDiario->setObjectName(QStringLiteral("opDiario"));
    // The journal is preselected, and since the two buttons share a parent one of them stays
    // checked; GerarTermo needs to look only at opRazao.
    opDiario->setChecked(true);
    opRazao = new QRadioButton(QStringLiteral("Livro Razão"), this);
    opRazao->setObjectName(QStringLiteral("opRazao"));
    cmdImprimir = new QPushButton(abertura ? QStringLiteral("Word") : QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Número do Livro"), txtLivro);
    campos->addRow(abertura ? QStringLiteral("Número de Páginas") : QStringLiteral("Número de Paginas"), txtPaginas);
    campos->addRow(QStringLiteral("Página Inicial"), txtPaginaInicial);
    campos->addRow(QStringLiteral("Página Final"), txtPaginaFinal);
    campos->addRow(abertura ? QStringLiteral("Data Abertura") : QStringLiteral("Data Encerramento"), txtData);
    auto *livros = new QHBoxLayout;
    livros->addWidget(opDiario);
    livros->addWidget(opRazao);
    campos->addRow(QString(), livros);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { GerarTermo(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void FormTermoLivro::FormShow()
{
    // Each show proposes today's date, in the day, month, year order of the mask, replacing
    // whatever was typed before.
    txtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    Form::FormShow();
}

void FormTermoLivro::GerarTermo()
{
    if (!VIVudorov)
        throw std::logic_error("termo sem conexão: o módulo de dados principal não foi criado");
    LivrosContabeis::DadosTermo dados;
    // the date converted before the document is begun: a bad date leaves no
    // half-written term
    dados.data = StandardReport::converterData(txtData->text());
    // One flag chooses both the book kind in the text and the matching part of the file name, so
    // the two cannot disagree.
    const bool razao = opRazao->isChecked();
    dados.tipoLivro = razao ? LivrosContabeis::LivroRazao : LivrosContabeis::LivroDiario;
    dados.livro = txtLivro->text();
    dados.paginas = txtPaginas->text();
    // The company is read again for each term, so the text carries the registration data stored at
    // that moment for the working company.
    dados.empresa = LivrosContabeis::LerEmpresaLivros(VIVudorov->CONEXAO, EmpresaAtual);
    // filePath only joins folder and name; it neither checks nor creates the folder.
    const QString caminho =
        QDir(PastaTermos()).filePath(LivrosContabeis::NomeArquivoTermo(termo_, razao, dados.data));
    // The document belongs to this method and is destroyed when it ends, after EscreverTermo has
    // made its last call on it, or earlier if an exception passes through.
    std::unique_ptr<DocumentoTexto> documento = fabrica()(caminho);
    LivrosContabeis::EscreverTermo(*documento, termo_, dados);
}

TfrmContabilidade_TermoAbertura::TfrmContabilidade_TermoAbertura(QWidget *parent)
    : FormTermoLivro(QStringLiteral("TfrmContabilidade_TermoAbertura"), QStringLiteral("Termo de Abertura"),
                     LivrosContabeis::Termo::Abertura, parent)
{
}

Tfrmcontabilidade_TermoEncerramento::Tfrmcontabilidade_TermoEncerramento(QWidget *parent)
    : FormTermoLivro(QStringLiteral("Tfrmcontabilidade_TermoEncerramento"), QStringLiteral("TERMO DE ENCERRAMENTO"),
                     LivrosContabeis::Termo::Encerramento, parent)
{
}
