#include "recipient_label.h"

#include "core/access/form_launcher.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace sql_nomeado;

DestinatarioEtiqueta LerDestinatario(Connection &c, int cliente)
{
    DestinatarioEtiqueta d;
    if (cliente <= 0)
        return d;
    LinhaLida l(c, QStringLiteral("SELECT C.CLIENTE, C.RAZAO, C.FANTASIA, C.ENDERECO, C.BAIRRO, C.CEP, C.FONEI, "
                                  "CI.DESCRICAO AS CIDADE, CI.UF FROM CLIENTE C LEFT JOIN CIDADE CI ON "
                                  "CI.CIDADE = C.CIDADE WHERE C.CLIENTE = :CLIENTE"));
    if (!l.p("CLIENTE", cliente).abrir())
        return d;
    d.cliente = l.i("CLIENTE");
    d.razao = l.t("RAZAO");
    d.fantasia = l.t("FANTASIA");
    d.endereco = l.t("ENDERECO");
    d.bairro = l.t("BAIRRO");
    d.cep = l.t("CEP");
    d.fonei = l.t("FONEI");
    d.cidade = l.t("CIDADE");
    d.uf = l.t("UF");
    return d;
}

void MontarCorrespondencia(TextReport &rel, const DadosCorrespondencia &d)
{
    constexpr int BE = Estilo::Negrito | Estilo::Expandido;
    constexpr int N = Estilo::Normal;
    const auto esquerda = [](const QString &s, int largura) {
        return PadL(s.left(largura), largura, QLatin1Char(' '), PadDireita);
    };
    rel.TamanhoQteLinhas = 33;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Correspondência");
    rel.OpcoesPreview.Preview = true;
    rel.OnNewPage = {};
    rel.Abrir();
    const auto centrado = [&](int linha, const QString &texto, int largura, const QColor &cor = QColor()) {
        rel.ImpF(linha, ColunaCentralizada(texto, largura), texto, BE, cor);
    };
    centrado(3, d.remetente, 96, Qt::red);
    centrado(5, QStringLiteral("FONE:") + d.fone + QLatin1Char('/') + d.fax, 80);
    rel.ImpF(6, 1, Replicate(QLatin1Char('_'), 96), N);
    const DestinatarioEtiqueta &c = d.destinatario;
    rel.ImpF(8, 1, QStringLiteral("DESTINATARIO:") + c.razao, BE);
    rel.ImpF(10, 1, QStringLiteral("FANTASIA....:") + c.fantasia, BE);
    rel.ImpF(12, 1, QStringLiteral("ENDERECO....:") + esquerda(c.endereco, 35), BE);
    rel.ImpF(14, 1, QStringLiteral("BAIRRO......:") + c.bairro, BE);
    rel.ImpF(16, 1, QStringLiteral("CIDADE......:") + esquerda(c.cidade, 25) + QStringLiteral("  UF: ") + c.uf, BE);
    rel.ImpF(18, 1, QStringLiteral("CEP.........:") + c.cep, BE);
    rel.ImpF(20, 1, QStringLiteral("FONE........:") + c.fonei, BE);
    rel.ImpF(23, 1, d.volumes + QStringLiteral("   VOLUMES"), BE);
    rel.ImpF(26, 1, QStringLiteral("OBS.: ") + d.anotacao, BE);
    rel.ImpF(28, 1, Replicate(QLatin1Char('_'), 96), N);
    centrado(30, QStringLiteral("U R G E N T E !!!"), 80);
}

TCORRESPONDENCIA::TCORRESPONDENCIA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCORRESPONDENCIA"));
    setCaption(QStringLiteral("CORRESPONDENCIA"));
    setNavigationKeys(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(ComNome(new QLabel(QStringLiteral("CORRESPONDENCIA PARA CLIENTE"), this), "lblTitulo"), 0, 0, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("CLIENTE"), this), 1, 0);
    txtCliente = ComNome(new QLineEdit(this), "txtCliente");
    grade->addWidget(txtCliente, 1, 1);
    lblFantasia = ComNome(new QLabel(this), "lblFantasia");
    grade->addWidget(lblFantasia, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("VOLUMES"), this), 3, 0);
    txtVolumes = ComNome(new QLineEdit(this), "txtVolumes");
    grade->addWidget(txtVolumes, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("ANOTACAO"), this), 4, 0);
    txtAnotacao = ComNome(new QLineEdit(this), "txtAnotacao");
    grade->addWidget(txtAnotacao, 4, 1);
    txtCliente->setFocus();
}

bool TCORRESPONDENCIA::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (w == txtCliente && e->key() == Qt::Key_F1) {
        const QString escolhido = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE")).trimmed();
        if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
            txtCliente->setText(escolhido);
        txtCliente->setFocus();
        return true;
    }
    if (enter && w == txtCliente) {
        consultarCliente();
        return true;
    }
    if (enter && w == txtAnotacao) {
        Imprimir();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TCORRESPONDENCIA::consultarCliente()
{
    if (txtCliente->text().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do cliente !!!"));
        txtCliente->setFocus();
        return;
    }
    bool ok = false;
    const int codigo = txtCliente->text().trimmed().toInt(&ok);
    destinatario_ = ok && VIVudorov ? LerDestinatario(VIVudorov->CONEXAO, codigo) : DestinatarioEtiqueta{};
    if (destinatario_.cliente == 0) {
        lblFantasia->clear();
        Dialogs::Error(QStringLiteral("Registro não localizado !!!"));
        txtCliente->setFocus();
        return;
    }
    lblFantasia->setText(destinatario_.fantasia);
    txtVolumes->setFocus();
}

void TCORRESPONDENCIA::Imprimir()
{
    DadosCorrespondencia d;
    d.remetente = EmpresaFantasia;
    d.fone = EmpresaFone;
    d.fax = EmpresaFax;
    d.destinatario = destinatario_;
    d.volumes = txtVolumes->text();
    d.anotacao = txtAnotacao->text();
    TextReport rel;
    MontarCorrespondencia(rel, d);
    rel.Fechar();
}
