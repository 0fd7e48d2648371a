/*
 * Runs the dialog that turns one invoice into the text file. OK checks the number, loads the
 * invoice, builds the lines, writes the file and stores the key, and stops with a message at the
 * first step that fails. One class serves both directions: origem_ picks the reader, the default
 * DANFE orientation, the object name and some of the messages. The starting number is taken from
 * NumeroNFEntrada or NumeroNFSaida when the form is shown, so the caller sets it beforehand.
 */
#include "nfe_text_form.h"

#include "nfe_text_data.h"
#include "nfe_text_file.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "invoicing/access_key.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace ArquivoTextoNFe;

namespace {

// Returned by reference so that DefinirRelogio can replace the one clock that all instances of the
// form share.
std::function<QTime()> &relogio()
{
    static std::function<QTime()> r = [] { return QTime::currentTime(); };
    return r;
}

} // namespace

void TfrmNFE::DefinirRelogio(std::function<QTime()> r)
{
    // An empty function restores the system clock; storing it as it is would make the call in
    // cmdOKClick throw std::bad_function_call.
    relogio() = r ? std::move(r) : [] { return QTime::currentTime(); };
}

TfrmNFE::TfrmNFE(Origem origem, QWidget *parent) : Form(parent), origem_(origem)
{
    const bool entrada = origem_ == Origem::Entrada;
    setObjectName(entrada ? QStringLiteral("TfrmNFE_Entrada") : QStringLiteral("TfrmNFE"));
    setCaption(QStringLiteral("Nota Fiscal Eletrônica"));
    setKeyPreview(true);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Numero Lançamento"), this), 0, 0);
    txtNumero = ComNome(new QLineEdit(this), "txtNumero");
    topo->addWidget(txtNumero, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), this), 0, 1);
    pnl_nf = ComNome(new QLabel(this), "pnl_nf");
    pnl_nf->setFrameShape(QFrame::Panel);
    pnl_nf->setFrameShadow(QFrame::Sunken);
    pnl_nf->setMinimumWidth(100);
    topo->addWidget(pnl_nf, 1, 1);
    raiz->addLayout(topo);

    auto *grupos = new QHBoxLayout;
    auto *ambiente = new QGroupBox(QStringLiteral("Ambiente"), this);
    auto *la = new QGridLayout(ambiente);
    // Qt makes radio buttons exclusive among those with the same parent, so each pair hangs on its
    // own group box; with the form as parent, choosing an orientation would clear the environment.
    chkHomologacao = ComNome(new QRadioButton(QStringLiteral("Teste Homologação"), ambiente), "chkHomologacao");
    chkProducao = ComNome(new QRadioButton(QStringLiteral("Produção"), ambiente), "chkProducao");
    chkProducao->setChecked(true);
    txtVersao = ComNome(new QLineEdit(QStringLiteral("2.2.0"), ambiente), "txtVersao");
    la->addWidget(chkHomologacao, 0, 0);
    la->addWidget(chkProducao, 1, 0);
    la->addWidget(new QLabel(QStringLiteral("Versão"), ambiente), 0, 1);
    la->addWidget(txtVersao, 1, 1);
    grupos->addWidget(ambiente);
    auto *danfe = new QGroupBox(QStringLiteral("Impressão DANFE"), this);
    auto *ld = new QVBoxLayout(danfe);
    chkRetrato = ComNome(new QRadioButton(QStringLiteral("Retrato"), danfe), "chkRetrato");
    chkPaisagem = ComNome(new QRadioButton(QStringLiteral("Paisagem"), danfe), "chkPaisagem");
    (entrada ? chkPaisagem : chkRetrato)->setChecked(true);
    ld->addWidget(chkRetrato);
    ld->addWidget(chkPaisagem);
    grupos->addWidget(danfe);
    raiz->addLayout(grupos);

    MemoAdicional = ComNome(new QPlainTextEdit(this), "MemoAdicional");
    MemoFisco = ComNome(new QPlainTextEdit(this), "MemoFisco");
    // The memos only show the invoice's messages after a run; the file takes its text from the
    // invoice, so typing here could not reach it.
    MemoAdicional->setReadOnly(true);
    MemoFisco->setReadOnly(true);
    raiz->addWidget(MemoAdicional);
    raiz->addWidget(MemoFisco);

    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&Ok"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Finalizar"));
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);

    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    pnlStatus = ComNome(new QLabel(QStringLiteral("Verifique na pasta c:\\nfe"), sb), "pnlStatus");
    sb->addWidget(pnlStatus, 1);
    raiz->addWidget(sb);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(520, 420);
}

void TfrmNFE::FormShow()
{
    Form::FormShow();
    // Only a starting value: cmdOKClick reads the edit again, so the user may type another number.
    const int numero = origem_ == Origem::Entrada ? NumeroNFEntrada : NumeroNFSaida;
    txtNumero->setText(QString::number(numero));
    // the folder is made when missing; nothing in it is removed: each run
    // replaces the one file it writes
    if (!VerificarPasta())
        Dialogs::Warning(QStringLiteral("Não Foi Possivel Criar o Diretorio NFE !!!"));
    txtNumero->setFocus();
}

bool TfrmNFE::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    // Enter starts the run only from the number field; with a blank number it just keeps the focus
    // there. Elsewhere the key goes on to the base form.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtNumero) {
        if (!txtNumero->text().trimmed().isEmpty())
            cmdOKClick();
        else
            txtNumero->setFocus();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmNFE::status(const QString &texto)
{
    pnlStatus->setText(texto);
    // The run blocks the event loop, so the label is repainted here. User input is held back, or a
    // second click on OK could start another run inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmNFE::cmdOKClick()
{
    const bool entrada = origem_ == Origem::Entrada;
    Connection &c = VIVudorov->CONEXAO;
    // Only outbound invoices are subject to this setting, and it is tested before anything is
    // read.
    if (!entrada && ModuloNFe(c, EmpresaAtual) == QLatin1String("S")) {
        Dialogs::Warning(QStringLiteral("Esse módulo não pode ser utilizado !!!"));
        return;
    }
    bool ok = false;
    // Letters, a blank and a number beyond the range of int all leave ok false; 3000000000 is
    // refused this way.
    const int numero = txtNumero->text().trimmed().toInt(&ok);
    if (!ok || numero <= 0) {
        Dialogs::Warning(QStringLiteral("Informe o número de lançamento da nota fiscal !"));
        txtNumero->setFocus();
        return;
    }
    const std::optional<NotaLida> nota = entrada ? LerNotaEntrada(c, EmpresaAtual, numero)
                                                 : LerNotaSaida(c, EmpresaAtual, numero);
    if (!nota) {
        Dialogs::Warning(QStringLiteral("Nota fiscal não localizada !"));
        txtNumero->setFocus();
        return;
    }
    // Tested before the file is written, so a refused invoice leaves the previous text file alone.
    // GravarChave tests again when it stores the key.
    if (ChaveNFeFixada(nota->nfeStatus)) {
        Dialogs::Warning(QStringLiteral("A NF-e desta nota já foi enviada à Receita com a sua chave de acesso: "
                                        "o arquivo texto não pode ser gerado."));
        return;
    }
    pnl_nf->setText(QString::number(nota->dados.nota.nf));
    status(QStringLiteral("Gerando..."));

    Opcoes o;
    o.homologacao = chkHomologacao->isChecked();
    o.paisagem = chkPaisagem->isChecked();
    o.versao = txtVersao->text();
    // The first pair of parentheses fetches the clock function, the second calls it.
    o.hora = relogio()();
    Arquivo arquivo;
    try {
        arquivo = GerarArquivo(nota->dados, o);
    } catch (const ErroArquivoTexto &e) {
        status(QString());
        Dialogs::Error(e.mensagem());
        return;
    }
    MemoAdicional->setPlainText(nota->dados.nota.mensagemAdicional);
    MemoFisco->setPlainText(nota->dados.nota.mensagemFiscal);
    if (entrada)
        status(arquivo.identificador);
    // These warnings do not stop the run: the file is written after the last one is closed.
    for (const QString &aviso : arquivo.avisos)
        Dialogs::Information(aviso);

    try {
        // On failure the function returns before GravarChave, so the invoice does not get the key
        // of a file that was not written.
        Gravar(CaminhoArquivoTexto(), arquivo.linhas);
    } catch (const std::runtime_error &e) {
        status(QString());
        Dialogs::Error(QString::fromStdString(e.what()));
        return;
    }
    // the key is stored only once the file stands whole
    if (!GravarChave(c, origem_, EmpresaAtual, numero, arquivo.chave())) {
        Dialogs::Warning(QStringLiteral("A NF-e desta nota já foi enviada à Receita com a sua chave de acesso: "
                                        "a chave não foi alterada."));
        return;
    }
    if (!entrada)
        Dialogs::Information(QStringLiteral("Próximo passo: Abrir o emisssor da receita federal e fazer a "
                                            "importação do arquivo...\nc:\\nfe\\nfe.txt"));
    status(arquivo.identificador);
}

[[gnu::cold]] void RegistrarArquivoTextoNFe()
{
    // The registered names are the same texts the constructor sets as object names.
    FormRegistry::registrar(QStringLiteral("TfrmNFE"), [] { return new TfrmNFE; });
    FormRegistry::registrar(QStringLiteral("TfrmNFE_Entrada"), [] { return new TfrmNFE_Entrada; });
}
