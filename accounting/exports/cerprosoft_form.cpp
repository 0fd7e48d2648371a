#include "cerprosoft_form.h"

#include "accountant_settings.h"
#include "cerprosoft_export.h"
#include "export_form_parts.h"

#include "core/access/form_launcher.h"
#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/net/email_sending.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

using namespace ExportacaoContador;

TfrmSerproSoft::TfrmSerproSoft(QWidget *parent) : FormularioCompetencia(parent)
{
    setObjectName(QStringLiteral("TfrmSerproSoft"));
    setCaption(QStringLiteral("Sintegra"));

    txtPasta = ComNome(new QLineEdit(QStringLiteral("c:\\sintegra"), this), "txtPasta");
    txtCodigoEmpresa = ComNome(new QLineEdit(this), "txtCodigoEmpresa");
    Progresso = ComNome(new QProgressBar(this), "Progresso");
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    SB = ComNome(new QStatusBar(this), "SB");

    MontarFormularioCompetencia(this, QStringLiteral("CERPROSOFT "), txtMes, txtAno,
                                {{QStringLiteral("Pasta Exportacao:"), txtPasta},
                                 {QStringLiteral("CODIGO NA ESCRITA FISCAL"), txtCodigoEmpresa},
                                 {QString(), Progresso}},
                                cmdOK, cmdSair, SB);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmSerproSoft::FormShow()
{
    const QDate hoje = QDate::currentDate();
    txtMes->setText(QString::number(hoje.month()));
    txtAno->setText(QString::number(hoje.year()));
    LerArquivoContador();
    txtPasta->setFocus();
}

void TfrmSerproSoft::LerArquivoContador()
{
    const ConfiguracaoContador c = LerContadorIni(CaminhoContadorIni());
    txtCodigoEmpresa->setText(c.codigo);
    ContadorNome = c.nome;
    ContadorCRC = c.crc;
    ContadorEscritorio = c.escritorio;
    EmailDestinatario = c.email;
}

QString TfrmSerproSoft::cmdOKClick()
{
    if (!periodo_)
        return {};
    QString caminho;
    const bool ok = Executar([&] {
        Cerprosoft::Parametros p;
        p.empresa = EmpresaAtual;
        p.codigo = txtCodigoEmpresa->text();
        p.pasta = PastaDigitada(txtPasta->text());
        p.periodo = *periodo_;
        Connection &c = VIVudorov->CONEXAO;
        TransacaoSomenteLeitura leitura(c);
        caminho = Cerprosoft::Gerar(c, p, [this](int feitos, int total) {
            Progresso->setMaximum(total);
            Progresso->setValue(feitos);
        });
    });
    if (!ok)
        return {};
    Mensagem(SB, QDir::toNativeSeparators(caminho) + QStringLiteral(" Foi Gerado..."));

    EmailRemetente = NomeRemetenteAutomatico();
    EmailAssunto = QStringLiteral("ARQUIVO DE DADOS FISCAIS PARA O SINTEGRA DA COMPETENCIA ") + txtMes->text() +
                   QLatin1Char('/') + txtAno->text();
    EmailAnexo1 = caminho;
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
    return caminho;
}
