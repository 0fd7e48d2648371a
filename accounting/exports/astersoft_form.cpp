#include "astersoft_form.h"

#include "astersoft_export.h"
#include "export_form_parts.h"

#include "core/kernel/working_context.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace ExportacaoContador;

TfrmAsterSoft::TfrmAsterSoft(QWidget *parent) : FormularioCompetencia(parent)
{
    setObjectName(QStringLiteral("TfrmAsterSoft"));
    setCaption(QStringLiteral("Exportacao - Sintegra"));
    txtCodigoEmpresa = ComNome(new QLineEdit(this), "txtCodigoEmpresa");
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    SB = ComNome(new QStatusBar(this), "SB");
    MontarFormularioCompetencia(this, QStringLiteral("PROCESSAMENTO DE NOTAS FISCAIS"), txtMes, txtAno,
                                {{QStringLiteral("CODIGO NA ESCRITA FISCAL"), txtCodigoEmpresa}}, cmdOK, cmdSair, SB);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

QStringList TfrmAsterSoft::cmdOKClick()
{
    if (!periodo_)
        return {};
    Mensagem(SB, QStringLiteral("Aguarde..."));
    QStringList arquivos;
    const bool ok = ExecutarEmSintegra([&](Connection &c, const QString &pasta) {
        arquivos = Astersoft::Gerar(c, EmpresaAtual, *periodo_, pasta);
    });
    Mensagem(SB, ok ? QStringLiteral("Concluido...") : QString());
    return arquivos;
}
