/*
 * Builds the Sintegra form in code and drives the run that writes the file. Showing the form loads
 * the working company and the current month, and Enter in the company box replaces the loaded row.
 * Confirming recomputes the period, then runs the export synchronously inside one transaction,
 * with callbacks that tick the step boxes and update the status bar. The loaded company row is the
 * state shared between these steps: the run uses that row, not the number in the box, and refuses
 * to start while it is empty.
 */
#include "sintegra_form.h"

#include "sintegra_records.h"

#include "taxbooks/period/fiscal_period.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/export_folder.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

// The code written for a combo choice is the first character of its text, not its index: the
// fourth Finalidade entry has index 3 but yields '5'. Reordering the entries is harmless to the
// code, but each text must keep its code in front. An empty text yields a space.
QChar primeiroCaractere(const QComboBox *c)
{
    const QString t = c->currentText().trimmed();
    return t.isEmpty() ? QLatin1Char(' ') : t.front();
}

QLabel *painel(QWidget *pai, const char *nome)
{
    auto *p = ComNome(new QLabel(pai), nome);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

} // namespace

QString PastaSintegra() { return Deployment::current().mapDriveC(QStringLiteral("c:\\sintegra")); }

TSintegra::TSintegra(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TSintegra"));
    setCaption(QStringLiteral(
        "Sistema Integrado de Informaçoes Sobre Operaçoes Interestaduais com Mercadorias e Serviços"));
    setNavigationKeys(true);

    txtEmpresa = ComNome(new QLineEdit(this), "txtEmpresa");
    pnl_empresa = painel(this, "pnl_empresa");
    cboIdentificacao = ComNome(new QComboBox(this), "cboIdentificacao");
    cboIdentificacao->addItems({QStringLiteral("1  - Estrutura conforme Convênio ICMS 57/95, na versão 31/99"),
                                QStringLiteral("2  - Estrutura conforme Convênio ICMS 57/95, na versão 142/02."),
                                QStringLiteral("3  - Estrutura conforme Convênio ICMS 57/95, na versão 76/03.")});
    cboIdentificacao->setCurrentIndex(2);
    cboNatureza = ComNome(new QComboBox(this), "cboNatureza");
    cboNatureza->addItems(
        {QStringLiteral("1 - Interestaduais somente operações sujeitas ao regime de Substituição Tributária."),
         QStringLiteral("2 - Interestaduais – operações com ou sem substituição Tributária"),
         QStringLiteral("3 - Totalidade das operações do informante")});
    cboNatureza->setCurrentIndex(2);
    cboFinalidade = ComNome(new QComboBox(this), "cboFinalidade");
    cboFinalidade->addItems(
        {QStringLiteral("1 - Normal"),
         QStringLiteral("2 - Retificação total de arquivo: substituição total de informações prestadas pelo "
                        "contribuinte referentes a este período."),
         QStringLiteral("3 - Retificação adtiva de arquivo: acréscimo de informação  não incluída em arquivos já "
                        "apresentados."),
         QStringLiteral("5 - Despazimento: arquivo de informação referente a operações/prestações nao efetivadas. "
                        "Nesta caso, o arquivo deverá conter além dos registros tipo 10 e 90, apenas os registros "
                        "referentes as operações não efetivadas.")});
    cboFinalidade->setCurrentIndex(0);
    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtMes->setMaxLength(2);
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);

    auto *dados = new QGridLayout;
    // Each entry pairs the address of a member pointer with its object name and label, so the loop
    // below both creates the box and assigns the member. A field left out of this table would keep
    // an unset pointer, which mostrarEmpresa then dereferences.
    const struct {
        QLineEdit **campo;
        const char *nome, *rotulo;
    } campos[] = {{&dbCNPJ, "dbCNPJ", "CNPJ"},         {&dbEndereco, "dbEndereco", "Endereço"},
                  {&dbInscricao, "dbInscricao", "I.E"}, {&dbNumero, "dbNumero", "Número"},
                  {&dbCidade, "dbCidade", "Cidade"},   {&dbUF, "dbUF", "UF"},
                  {&dbContato, "dbContato", "Contato"}, {&dbFone, "dbFone", "Fone"},
                  {&dbBairro, "dbBairro", "Bairro"},   {&dbCEP, "dbCEP", "CEP"}};
    int n = 0;
    for (const auto &c : campos) {
        *c.campo = ComNome(new QLineEdit(this), c.nome);
        (*c.campo)->setReadOnly(true);
        (*c.campo)->setFocusPolicy(Qt::NoFocus);
        // Two fields per row pair, label above box: n = 5 (UF) gives column 1, with the label in
        // row 4 and the box in row 5.
        dados->addWidget(new QLabel(QString::fromUtf8(c.rotulo), this), (n / 2) * 2, n % 2);
        dados->addWidget(*c.campo, (n / 2) * 2 + 1, n % 2);
        ++n;
    }

    chkEntradas = ComNome(new QCheckBox(QStringLiteral("Gerar Entrada"), this), "chkEntradas");
    chkSaidas = ComNome(new QCheckBox(QStringLiteral("Gerar Saídas"), this), "chkSaidas");
    chkItem = ComNome(new QCheckBox(QStringLiteral("Gerar movimentos de itens"), this), "chkItem");
    for (QCheckBox *c : {chkEntradas, chkSaidas, chkItem})
        c->setChecked(true);
    pnl_pasta = painel(this, "pnl_pasta");
    pnl_arquivo = painel(this, "pnl_arquivo");

    pnl_processos = ComNome(new QGroupBox(QStringLiteral("PROCESSOS"), this), "pnl_processos");
    auto *processos = new QVBoxLayout(pnl_processos);
    // These boxes are progress lights, not options. They take neither focus nor mouse clicks, so
    // their ticks come from the run, and having pnl_processos as parent is what lets cmdOKClick
    // find and clear them as a group.
    const struct {
        QCheckBox **caixa;
        const char *nome, *texto;
    } etapas[] = {{&chkDenominacao, "chkDenominacao", "1 - Denominação da Empresa"},
                  {&chkPeriodo, "chkPeriodo", "2 - Validação do Periodo"},
                  {&ChkNotasFiscais, "ChkNotasFiscais", "3 - Notas Fiscais"},
                  {&chkProdutos, "chkProdutos", "4 - Produtos das Notas Fiscais"},
                  {&chkTotalizadoresAliquotas, "chkTotalizadoresAliquotas", "5 - Totalizando Aliquotas"},
                  {&chkTotalizadores, "chkTotalizadores", "6 - Totalizadores"}};
    for (const auto &e : etapas) {
        *e.caixa = ComNome(new QCheckBox(QString::fromUtf8(e.texto), pnl_processos), e.nome);
        (*e.caixa)->setFocusPolicy(Qt::NoFocus);
        (*e.caixa)->setAttribute(Qt::WA_TransparentForMouseEvents);
        processos->addWidget(*e.caixa);
    }
    // Stays hidden until the first run starts; cmdOKClick shows it and nothing hides it again, so
    // the ticks of the last run remain visible.
    pnl_processos->hide();

    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&Confirmar"), false);
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    SB = ComNome(new QStatusBar(this), "SB");
    SB->setSizeGripEnabled(false);
    SBPainel = ComNome(new QLabel(SB), "SBPainel");
    SB->addWidget(SBPainel, 1);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    g->addWidget(txtEmpresa, 1, 0);
    g->addWidget(pnl_empresa, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Identificação"), this), 2, 0);
    g->addWidget(cboIdentificacao, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Natureza"), this), 4, 0);
    g->addWidget(cboNatureza, 5, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Finalidade"), this), 6, 0);
    g->addWidget(cboFinalidade, 7, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Competência"), this), 8, 0);
    auto *competencia = new QHBoxLayout;
    competencia->addWidget(txtMes);
    competencia->addWidget(txtAno);
    g->addLayout(competencia, 9, 0);
    g->addLayout(dados, 10, 0, 1, 2);
    g->addWidget(pnl_processos, 10, 2);
    g->addWidget(chkEntradas, 11, 0);
    g->addWidget(chkSaidas, 11, 1);
    g->addWidget(chkItem, 11, 2);
    g->addWidget(new QLabel(QStringLiteral("Pasta Para importação"), this), 12, 0);
    g->addWidget(pnl_pasta, 12, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome do arquivo"), this), 13, 0);
    g->addWidget(pnl_arquivo, 13, 1, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdFechar);
    g->addLayout(botoes, 14, 0, 1, 3);
    g->addWidget(SB, 15, 0, 1, 3);
    resize(720, 560);

    connect(cmdOK, &QPushButton::clicked, this, &TSintegra::cmdOKClick);
    connect(cmdFechar, &QPushButton::clicked, this, &TSintegra::cmdFecharClick);
}

// The folder is settled before anything else because cmdOKClick builds the file path from pasta_.
// If the working company has no row, empresa_ stays empty and the form still opens, with blank
// company boxes.
void TSintegra::FormShow()
{
    Form::FormShow();
    pasta_ = PastaSintegra();
    pnl_pasta->setText(QDir::toNativeSeparators(pasta_).toUpper());
    ConfirmarPastaExportacao(pasta_);
    const QDate hoje = QDate::currentDate();
    txtMes->setText(QString::number(hoje.month()));
    txtAno->setText(QString::number(hoje.year()));
    txtEmpresa->setText(QString::number(EmpresaAtual));
    empresa_ = LerEmpresaSintegra(VIVudorov->CONEXAO, EmpresaAtual);
    mostrarEmpresa();
    txtEmpresa->setFocus();
}

// The field actions run before the base handler, while focusWidget() still names the box where
// Enter was pressed. The key is then passed on in every case, so the base class keeps its own
// handling of it.
bool TSintegra::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtEmpresa)
        txtEmpresaKeyPress();
    else if (enter && focusWidget() == txtAno)
        txtAnoKeyPress();
    return Form::FormKeyDown(e);
}

void TSintegra::mostrarEmpresa()
{
    // An empty row stands in when no company is loaded, so the boxes below are blanked instead of
    // keeping the previous company's data. The name panel is not touched in that case;
    // txtEmpresaKeyPress clears it itself.
    const EmpresaSintegra e = empresa_.value_or(EmpresaSintegra{});
    if (empresa_)
        pnl_empresa->setText(e.razao);
    dbCNPJ->setText(e.cnpj);
    dbEndereco->setText(e.endereco);
    dbInscricao->setText(e.inscricao);
    dbNumero->setText(e.numero);
    dbCidade->setText(e.cidade);
    dbUF->setText(e.uf);
    dbContato->setText(e.contato);
    dbFone->setText(e.fone);
    dbBairro->setText(e.bairro);
    dbCEP->setText(e.cep);
}

void TSintegra::txtEmpresaKeyPress()
{
    bool ok = false;
    const int codigo = txtEmpresa->text().trimmed().toInt(&ok);
    // Text that is not a whole number ends up like an unknown code, with empresa_ empty, and the
    // database is not queried for it. The previous company is dropped either way, so a run cannot
    // go on with it after a failed search.
    empresa_ = ok ? LerEmpresaSintegra(VIVudorov->CONEXAO, codigo) : std::nullopt;
    if (!empresa_) {
        pnl_empresa->clear();
        Dialogs::Information(QStringLiteral("Empresa Não Localizada !!!"));
    }
    mostrarEmpresa();
}

// Tests the period only to switch Confirmar on or off; the computed result is discarded, since
// cmdOKClick calculates it again from the boxes.
void TSintegra::txtAnoKeyPress()
{
    if (!CalcularCompetencia(txtMes->text(), txtAno->text())) {
        cmdOK->setEnabled(false);
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        return;
    }
    cmdOK->setEnabled(true);
}

void TSintegra::status(const QString &texto)
{
    SBPainel->setText(texto);
    // The run occupies the interface thread, so without this the new text would not be painted
    // until the run had ended.
    QCoreApplication::processEvents();
}

// Checks the period and the company before touching anything, then prepares the progress panel,
// runs the export and reports the outcome. Both checks are needed although the Enter handlers make
// them too, because the boxes can be edited without pressing Enter.
void TSintegra::cmdOKClick()
{
    // the period and the file name both from the boxes as they stand
    const std::optional<Competencia> c = CalcularCompetencia(txtMes->text(), txtAno->text());
    if (!c) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        return;
    }
    if (!empresa_) {
        Dialogs::Information(QStringLiteral("Empresa Não Localizada !!!"));
        return;
    }
    // The format must match the text that CalcularCompetencia produces, as in "01/03/2024" for the
    // first of March; any other layout would give an invalid QDate without raising an error.
    const QDate inicio = QDate::fromString(c->dataInicial, QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(c->dataFinal, QStringLiteral("dd/MM/yyyy"));
    const QString nome = NomeArquivoSintegra(c->mes.toInt(), c->ano.toInt());
    const QString caminho = QDir(pasta_).filePath(nome);
    // Ticks left by an earlier run must go first: the step callback returns early for a box
    // already ticked, so the new run would show no progress.
    for (QCheckBox *e : pnl_processos->findChildren<QCheckBox *>())
        e->setChecked(false);
    pnl_processos->show();
    pnl_arquivo->setText(nome.toUpper());
    QCoreApplication::processEvents();

    // Carries the failure text out of the block below, so the dialogs open after the transaction,
    // the file object and the wait indicator have been destroyed. An empty text is read as success
    // further down.
    QString erro;
    {
        AguardeProcessando aguarde;
        try {
            Connection &conexao = VIVudorov->CONEXAO;
            // Declared before the file and the run, so it outlives both. An exception leaves the
            // scope without reaching the commit.
            TransactionScope leitura(conexao);
            RegistroFixo::ArquivoSaida arquivo(caminho, Sintegra::kComprimento);
            ExecucaoSintegra::Avisos avisos;
            avisos.mensagem = [](const QString &m) { Dialogs::Information(m); };
            avisos.status = [this](const QString &s) { status(s); };
            avisos.etapa = [this](EtapaSintegra e) {
                // Indexed by the numeric value of EtapaSintegra, so this order must follow the
                // enumeration: value 2 ticks ChkNotasFiscais. A step added there needs a box here,
                // or the index runs past the six entries.
                QCheckBox *caixas[] = {chkDenominacao,   chkPeriodo,
                                       ChkNotasFiscais,  chkProdutos,
                                       chkTotalizadoresAliquotas, chkTotalizadores};
                // A step may be announced repeatedly; after the first time there is nothing to
                // repaint.
                if (caixas[int(e)]->isChecked())
                    return;
                caixas[int(e)]->setChecked(true);
                QCoreApplication::processEvents();
            };
            // With the choices the form opens with, the codes are '3', '3' and '1'.
            const CodigosSintegra codigos{primeiroCaractere(cboIdentificacao), primeiroCaractere(cboNatureza),
                                          primeiroCaractere(cboFinalidade)};
            ExecucaoSintegra run(conexao, *empresa_, inicio, fim, codigos, arquivo, avisos);
            run.Gerar(chkEntradas->isChecked(), chkSaidas->isChecked(), chkItem->isChecked());
            // Closed explicitly inside the try, so that an ArquivoInvalido raised while finishing
            // the file becomes an error message and the success dialog is not reached.
            arquivo.fechar();
            leitura.commit();
        } catch (const RegistroFixo::CampoInvalido &e) {
            erro = e.motivo();
        } catch (const RegistroFixo::ArquivoInvalido &e) {
            erro = e.motivo();
        } catch (const DbError &e) {
            erro = e.message();
        }
    }
    // On failure the status bar is cleared, since it may still show the last step's text, while
    // the ticked boxes stay and show how far the run got.
    if (!erro.isEmpty()) {
        status(QString());
        Dialogs::Error(QStringLiteral("Arquivo Sintegra não gerado: %1 !!!").arg(erro));
        return;
    }
    status(QDir::toNativeSeparators(caminho));
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TSintegra::cmdFecharClick() { Close(); }

// Stores a factory under the class name, so the form is constructed when the registry calls it,
// not at registration.
[[gnu::cold]] void RegistrarSintegra()
{
    FormRegistry::registrar(QStringLiteral("TSintegra"), [] { return new TSintegra; });
}
