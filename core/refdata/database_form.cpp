/*
 * Builds a form of buttons that each run one load step on the application's connection, and keeps
 * a registry through which other code supplies the steps that read files. A click passes through
 * executar, which hands exceptions to the error handler and shows the closing message when the
 * step succeeds. Built-in steps create their own loader for the run and feed its progress text to
 * the status bar. File steps are looked up by button name at click time, so they may be registered
 * after the form is built. That registry is one map shared by all instances of the form.
 */
#include "database_form.h"

#include "core/kernel/area_opening.h"

#include "reference_loader.h"

#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/utils/conversion_error.h"
#include "core/ui/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The map is a function-local static, built on first use, so a registration made during static
// initialization finds it ready whatever the order of the source files.
QMap<QString, TfrmDatabase::EtapaArquivo> &etapasArquivo()
{
    static QMap<QString, TfrmDatabase::EtapaArquivo> m;
    return m;
}

// the file steps come with the areas (the registers' imports): a button
// asks for its step after they opened
const TfrmDatabase::EtapaArquivo *etapaDoBotao(const QString &botao)
{
    // The areas are opened when the name is missing, because opening them may register it; a step
    // already present is used directly.
    if (!etapasArquivo().contains(botao))
        AberturaDasAreas::AbrirPara(QString::fromLatin1(AberturaDasAreas::EtapasArquivo));
    // The lookup is repeated because the map may have changed since the test above. The result
    // points into the map, so it must not be kept across a later registration; etapaArquivo copies
    // the function before running it.
    const auto it = etapasArquivo().constFind(botao);
    return it == etapasArquivo().constEnd() ? nullptr : &*it;
}

const QString kConcluido = QStringLiteral("Concluido !!!");

} // namespace

void TfrmDatabase::RegistrarEtapaArquivo(const QString &botao, EtapaArquivo etapa)
{
    // Registering the same name again replaces the earlier step. No form needs to exist yet.
    etapasArquivo().insert(botao, std::move(etapa));
}

TfrmDatabase::TfrmDatabase(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDatabase"));
    setCaption(QStringLiteral("Database"));
    setKeyPreview(true);
    setNavigationKeys(true);

    auto *lay = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Empresa"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtEmpresa = new QLineEdit(QStringLiteral("1"), this);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    linha->addWidget(Label1);
    linha->addWidget(txtEmpresa);
    linha->addStretch(1);
    lay->addLayout(linha);

    auto *grade = new QGridLayout;
    lay->addLayout(grade);
    int n = 0;
    // Fills the grid two buttons to a row in call order: the third button has n = 2 and lands in
    // row 1, column 0. Moving a call below therefore moves the buttons after it.
    const auto colocar = [&](QPushButton *b, const std::function<void()> &acao) {
        grade->addWidget(b, n / 2, n % 2);
        ++n;
        connect(b, &QPushButton::clicked, this, acao);
    };
    // Wraps a loader call as a click action. The captures are copies because the action outlives
    // this constructor. The loader is created inside the action, so the connection is read at each
    // click and not when the form is built.
    const auto passo = [this](auto metodo, const QString &mensagem) {
        return [this, metodo, mensagem] {
            executar([this, metodo] {
                referencias::CarregadorReferencias c(VIVudorov->CONEXAO);
                c.progresso = [this](const QString &t) { Status(t); };
                metodo(c);
            }, mensagem);
        };
    };
    // The company number is read while the step runs, inside executar, so text that is not a
    // number reaches the error handler and no success message follows.
    const auto daEmpresa = [this](auto metodo) {
        return [this, metodo](referencias::CarregadorReferencias &c) { metodo(c, Empresa()); };
    };
    // The pointer is kept until the click, so the name must be a string that lives as long as the
    // form, as the literals below do.
    const auto arquivo = [this](const char *nome) { return [this, nome] { etapaArquivo(QString::fromLatin1(nome)); }; };
    using C = referencias::CarregadorReferencias;

    colocar(botao("Button2", QStringLiteral("Simples Nacional")), passo([](C &c) { c.Simples(); }, kConcluido));
    colocar(botao("Button4", QStringLiteral("Tabelas IN 1.052")), arquivo("Button4"));
    colocar(botao("Button23", QStringLiteral("Paises/SPED")), passo([](C &c) { c.Paises(); }, kConcluido));
    colocar(botao("Button22", QStringLiteral("Estados/SPED")), passo([](C &c) { c.Estados(); }, kConcluido));
    // the list inside the program, unless a step reading a file placed
    // beside it has joined the form
    const auto municipios = passo([](C &c) { c.Municipios(); }, kConcluido);
    // The choice is made at each click, and the test itself may open the areas, so the first click
    // can already find a registered file step.
    colocar(botao("Button16", QStringLiteral("Municipios/SPED")), [this, municipios] {
        if (etapaDoBotao(QStringLiteral("Button16")))
            etapaArquivo(QStringLiteral("Button16"));
        else
            municipios();
    });
    // the public tables inside the program, unless the installer has put
    // the step's file in the import folder
    const auto listaOuArquivo = [this, passo](const char *nome, const char *arquivoImportacao, auto metodo) {
        // The import folder is checked at each click, so a file copied there while the form is
        // open counts from the next click. With the file present but no step registered,
        // etapaArquivo reports the import as unavailable and the built-in list is not loaded.
        const auto lista = passo(metodo, kConcluido);
        return [this, nome, arquivoImportacao, lista] {
            if (arquivoDeImportacao(QString::fromLatin1(arquivoImportacao)))
                etapaArquivo(QString::fromLatin1(nome));
            else
                lista();
        };
    };
    colocar(botao("Button33", QStringLiteral("CNAE")), listaOuArquivo("Button33", "cnae.txt", [](C &c) { c.Cnae(); }));
    colocar(botao("Button34", QStringLiteral("NAT. JURIDICA")),
            listaOuArquivo("Button34", "NatJuridica.txt", [](C &c) { c.NaturezasJuridicas(); }));
    // Text left in the status bar by an earlier step is cleared before this one starts.
    colocar(botao("Button18", QStringLiteral("Aliquotas ICMS/PIS/COFINS/IPI")), passo([this](C &c) {
                Status(QString());
                c.AliquotasECst();
            }, kConcluido));
    colocar(botao("Button15", QStringLiteral("Importar CFOP")), listaOuArquivo("Button15", "cfop.txt", [](C &c) { c.Cfop(); }));
    colocar(botao("Button17", QStringLiteral("Importar TIPI/SPED")), passo([](C &c) { c.Generos(); }, QStringLiteral("Concluido...")));
    colocar(botao("Button19", QStringLiteral("Tipo Produto/SPED")), passo(daEmpresa([](C &c, int e) { c.TiposProduto(e); }), kConcluido));
    colocar(botao("Button25", QStringLiteral("BANCOS")), passo([](C &c) { c.Bancos(); }, kConcluido));
    colocar(botao("Button21", QStringLiteral("SITUACAO DOC/SPED")), passo([](C &c) { c.SituacoesDocumento(); }, kConcluido));
    colocar(botao("Button13", QStringLiteral("MODELO/SPED")), passo([](C &c) { c.Modelos(); }, kConcluido));
    colocar(botao("cmdImpostos", QStringLiteral("Impostos")), passo(daEmpresa([](C &c, int e) { c.Impostos(e); }), kConcluido));
    colocar(botao("Button1", QStringLiteral("Plano de Contas")),
            passo(daEmpresa([](C &c, int e) { c.PlanoContas(e); }), QStringLiteral("Concluido!!!")));
    colocar(botao("Button3", QStringLiteral("CST Simples Nacional")), passo([](C &c) { c.CstSimples(); }, QStringLiteral("concluido !!!")));
    colocar(botao("Button5", QStringLiteral("Plano de Contas Referencial")), arquivo("Button5"));
    colocar(botao("btnIbsCbs", QStringLiteral("Tabelas IBS/CBS")), passo([](C &c) { c.TabelasIbsCbs(); }, kConcluido));

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    lay->addWidget(sb);
}

QPushButton *TfrmDatabase::botao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    // In a dialog, Enter typed in another field would click an auto-default button and start a
    // load.
    b->setAutoDefault(false);
    return b;
}

void TfrmDatabase::FormShow()
{
    // Set before the base class runs, so whatever the base does on showing already finds the
    // folder.
    pasta_ = PastaDoPrograma();
    Form::FormShow();
}

int TfrmDatabase::Empresa() const
{
    bool ok = false;
    // Spaces around the number are accepted, so " 3 " gives 3, while an empty text, "1a" or a
    // number too large for int throws. The range is not checked: 0 and negative numbers pass.
    const int empresa = txtEmpresa->text().trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(txtEmpresa->text()));
    return empresa;
}

void TfrmDatabase::Status(const QString &texto)
{
    sb->showMessage(texto);
    // A step runs in the GUI thread and blocks the event loop, so the new text would not be
    // painted until it ended. User input is held back meanwhile, so a click cannot start a second
    // step inside the first; it is delivered afterwards.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmDatabase::executar(const std::function<void()> &etapa, const QString &mensagem)
{
    // Every exception type ends here, as one escaping a slot must not reach Qt's event loop.
    // Without an error handler it is rethrown to the caller. The return after handling keeps the
    // success message from following a failure.
    try {
        etapa();
    } catch (...) {
        if (!ObjTrataErro)
            throw;
        ObjTrataErro->TratarExcecao(this, std::current_exception());
        return;
    }
    if (!mensagem.isEmpty())
        Dialogs::Information(mensagem);
}

bool TfrmDatabase::arquivoDeImportacao(const QString &nome) const
{
    // names compared without regard to case, as the file steps find them
    const auto entrada = [](const QDir &pasta, const QString &procurado) {
        // Returns the entry as spelled on disk, which is needed to build a path on a
        // case-sensitive file system: a folder named "Importacao" matches "IMPORTACAO" and is
        // opened as "Importacao". An empty result means not found.
        for (const QString &e : pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (e.compare(procurado, Qt::CaseInsensitive) == 0)
                return e;
        return QString();
    };
    // Before the form is first shown pasta_ is still empty, so the folder is asked for directly.
    const QDir programa(pasta_.isEmpty() ? PastaDoPrograma() : pasta_);
    const QString importacao = entrada(programa, QStringLiteral("IMPORTACAO"));
    return !importacao.isEmpty() && !entrada(QDir(programa.filePath(importacao)), nome).isEmpty();
}

void TfrmDatabase::etapaArquivo(const QString &botao)
{
    const EtapaArquivo *achada = etapaDoBotao(botao);
    if (!achada) {
        Dialogs::Information(QStringLiteral("Esta importação não está disponível nesta versão do sistema."));
        return;
    }
    // A copy is run, not the map's own entry, so a registration made during the step cannot
    // destroy the function being executed. The empty message leaves the closing text to the step.
    const EtapaArquivo etapa = *achada;
    executar([this, etapa] { etapa(*this); }, QString());
}
