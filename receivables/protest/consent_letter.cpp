#include "consent_letter.h"

#include "receivables/documents/customer_rows.h"
#include "receivables/settlement_format.h"

#include "core/access/form_launcher.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void ImprimirCartaAnuencia(TextReport &r, const DadosCarta &d)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S10cpp;
    r.Impressora = TipoImpressora::Epson;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.UsaGerenciadorImpr = false;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.TitulodoRelatorio = QStringLiteral("Carta de Anuência");
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 121;
    r.OpcoesPreview.CaptionPreview = QStringLiteral("Carta de Anuência");
    r.Abrir();
    const PessoaDocumento &c = d.cliente;
    const bool juridica = c.pessoa.trimmed() == QLatin1String("J");
    constexpr int N = Estilo::Negrito;
    r.ImpF(15, 40, PadL(d.empresa.nomeCidade, 30, QStringLiteral(" ")) + QStringLiteral(",") + ExtensoMes(d.hoje), N);
    r.ImpF(20, 10, QStringLiteral("AO"), N);
    r.ImpF(22, 10, QStringLiteral("Cartorio de Protestos"), N);
    r.ImpF(23, 10, QStringLiteral("Att. Sr. Oficial"), N);
    r.ImpF(26, 10,
           QStringLiteral("REF. DUPLICATA ") + PadL(d.duplicata, 7, QStringLiteral(" ")) + QStringLiteral("  VENCIMENTO: ") +
               d.vencimento + QStringLiteral("  VALOR R$: ") + d.valor,
           N);
    r.Imp(28, 10, QStringLiteral("   SACADO : ") + c.razao);
    r.Imp(29, 10, juridica ? QStringLiteral("     CNPJ : ") + c.cnpj : QStringLiteral("      CPF : ") + c.cpf);
    r.Imp(30, 10, QStringLiteral(" ENDERECO : ") + c.endereco + QStringLiteral("-") + c.bairro);
    r.Imp(31, 10, QStringLiteral("   CIDADE : ") + c.nomeCidade + QStringLiteral("-") + c.uf);
    r.Imp(36, 10, QStringLiteral("          Pela presente, informamos a VSa que a empresa ") +
                      PadL(c.razao, 25, QStringLiteral(" "), PadDireita));
    r.Imp(37, 10,
          (juridica ? QStringLiteral("inscrita no CNPJ Nr ") : QStringLiteral("inscrita no  CPF Nr ")) +
              PadL(juridica ? c.cnpj : c.cpf, 18, QStringLiteral(" ")) +
              QStringLiteral(", liquidou  o  seu débito representado  pela,"));
    r.Imp(38, 10, QStringLiteral("duplicata acima estando desta forma quites com  a  nossa empresa, sendo  que  nada"));
    r.Imp(39, 10, QStringLiteral("temos contra o cancelamento do protesto do título acima,em questão lavrado junto a,"));
    r.Imp(40, 10, QStringLiteral("esta cartório."));
    r.Imp(41, 10, QStringLiteral("          Por ser verdade,e para que se produza o efeito legal, firmamos a presente."));
    r.Imp(48, 50, QStringLiteral("Atenciosamente"));
    r.Imp(54, 50, QString(45, QLatin1Char('-')));
    r.ImpF(55, 50, d.empresa.razao, N);
    r.ImpF(56, 50, QStringLiteral("CNPJ :") + d.empresa.cnpj, N);
}

TfrmCartaAnuencia::TfrmCartaAnuencia(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCartaAnuencia"));
    setCaption(QStringLiteral("Carta de Anuência"));
    setNavigationKeys(true);
    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    auto edit = [&](const char *nome, int largura) {
        auto *e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        return e;
    };
    txtCliente = edit("txtCliente", 100);
    txtCliente->setValidator(new QIntValidator(0, 999999999, txtCliente));
    connect(txtCliente, &QLineEdit::textEdited, this, [this] {
        cliente_ = {};
        lblRazao->clear();
    });
    lblRazao = RotuloValor(pagina, "lblRazao");
    txtDuplicata = edit("txtDuplicata", 120);
    txtDuplicata->setMaxLength(20);
    txtVencimento = edit("txtVencimento", 100);
    txtVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    txtValor = edit("txtValor", 120);
    auto *cliente = new QWidget(pagina);
    auto *h = new QHBoxLayout(cliente);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(txtCliente);
    h->addWidget(lblRazao, 1);
    linhas->adicionarLinha(new QLabel(QStringLiteral("Cliente"), pagina), cliente, LarguraCampo::Natural);
    linhas->adicionarLinha(new QLabel(QStringLiteral("Duplicata"), pagina), txtDuplicata, LarguraCampo::Natural);
    linhas->adicionarLinha(new QLabel(QStringLiteral("Vencimento"), pagina), txtVencimento, LarguraCampo::Natural);
    linhas->adicionarLinha(new QLabel(QStringLiteral("Valor"), pagina), txtValor, LarguraCampo::Natural);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { ImprimirCarta(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pagina);
    v->addLayout(botoes);
}

bool TfrmCartaAnuencia::ProcurarCliente()
{
    const int codigo = txtCliente->text().trimmed().toInt();
    cliente_ = codigo > 0 ? LerPessoaCliente(VIVudorov->CONEXAO, codigo) : PessoaDocumento{};
    lblRazao->setText(cliente_.razao);
    if (cliente_.codigo == 0 && codigo > 0) {
        Dialogs::Information(QStringLiteral("Cliente não encontrado !!!"));
        return false;
    }
    return cliente_.codigo != 0;
}

void TfrmCartaAnuencia::ImprimirCarta()
{
    if (cliente_.codigo == 0 && !ProcurarCliente()) {
        txtCliente->setFocus();
        return;
    }
    DadosCarta d;
    d.cliente = cliente_;
    d.empresa = LerPessoaEmpresa(VIVudorov->CONEXAO, EmpresaAtual);
    d.duplicata = txtDuplicata->text().trimmed();
    d.vencimento = txtVencimento->text();
    const auto valor = ValorDigitado(txtValor->text());
    if (!valor) {
        Dialogs::Information(QStringLiteral("Informe um valor válido !!!"));
        txtValor->setFocus();
        return;
    }
    d.valor = txtValor->text().trimmed().isEmpty() ? QString() : TextoDinheiro(*valor);
    d.hoje = QDate::currentDate();
    try {
        ImprimirCartaAnuencia(CARTA, d);
        CARTA.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

bool TfrmCartaAnuencia::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtCliente) {
        if (e->key() == Qt::Key_F1) {
            RetornoPesquisa.clear();
            AbrirFormulario(QStringLiteral("TPESQUISA_CLIENTE"));
            activateWindow();
            if (!RetornoPesquisa.trimmed().isEmpty() && RetornoPesquisa.trimmed() != QLatin1String("0"))
                txtCliente->setText(RetornoPesquisa.trimmed());
            txtCliente->setFocus();
            return true;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !ProcurarCliente()) {
            txtCliente->setFocus();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
