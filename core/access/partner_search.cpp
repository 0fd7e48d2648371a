#include "partner_search.h"

#include "form_launcher.h"
#include "menu_access.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DefinicaoPesquisa DefinicaoPesquisaParceiro(const DefinicaoParceiro &p)
{
    DefinicaoPesquisa d;
    d.classe = p.classe;
    d.titulo = p.titulo;
    d.sql = p.sql;
    d.campoChave = p.colunaCodigo;
    d.campoNome = QStringLiteral("RAZAO");
    d.respostaEsc = QStringLiteral("0");
    d.colunas = {{p.colunaCodigo, p.rotuloCodigo, 80},
                 {QStringLiteral("RAZAO"), QStringLiteral("Nome"), 300},
                 {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 220},
                 {QStringLiteral("PLANO_CONTAS"), QStringLiteral("Plano Contas"), 90}};
    d.cadastrar = [menu = p.menuCadastro, form = p.formCadastro] {
        if (AcessoMenu(menu))
            AbrirFormulario(form);
        else
            Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
    };
    d.largura = p.largura;
    d.altura = p.altura;
    return d;
}

PesquisaParceiro::PesquisaParceiro(DefinicaoPesquisa def, int &selecionado, QWidget *parent)
    : PesquisaBase(std::move(def), nullptr, parent), selecionado_(selecionado)
{
    // the partner's own keys search by name and document: no caption of F5's filter
    if (auto *f5 = findChild<QLabel *>(QStringLiteral("lblF5")))
        f5->hide();
}

QPushButton *PesquisaParceiro::PainelDoParceiro(const std::vector<ValorMostrado> &valores, const QString &botao)
{
    QGroupBox *detalhe = PainelDeValores(QStringLiteral("gbDetalhe"), {}, valores);
    auto *b = new QPushButton(QStringLiteral("..."), detalhe);
    b->setObjectName(botao);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(32);
    ColocarAoLado(detalhe, QStringLiteral("ULTIMO_PEDIDO"), b);
    qobject_cast<QVBoxLayout *>(Box->layout())->addWidget(detalhe);
    return b;
}

QHBoxLayout *PesquisaParceiro::TeclasDoParceiro(std::initializer_list<const char *> teclas)
{
    auto *linha = new QHBoxLayout;
    for (const char *t : teclas)
        linha->addWidget(new QLabel(QString::fromUtf8(t), Box));
    linha->addStretch(1);
    qobject_cast<QVBoxLayout *>(Box->layout())->addLayout(linha);
    return linha;
}

void PesquisaParceiro::ListaPorNome(const QString &texto)
{
    PESQUISA.Close();
    SQL_PESQUISA.setSQL(definicao().sql);
    PESQUISA.PacketRecords = definicao().pacote;
    Pesquisar(texto);
}

void PesquisaParceiro::Contabilidade()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty())
        return;
    ContaSelecionada = int(PESQUISA.FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger());
    AbrirFormulario(QStringLiteral("TCONSULTA_RAZAO"));
    activateWindow();
}

void PesquisaParceiro::UltimoDocumento(int &selecionado, const QString &item, const QString &classe)
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty())
        return;
    selecionado = int(PESQUISA.FieldByName(QStringLiteral("ULTIMO_PEDIDO")).AsInteger());
    AbrirFormularioMenu(item, classe, QStringLiteral("ACESSO NEGADO !!!"));
    activateWindow();
}

bool PesquisaParceiro::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F3:
        PesquisarFantasia(textoPesquisa());
        return true;
    case Qt::Key_F8:
        Contabilidade();
        return true;
    default:
        return PesquisaBase::FormKeyDown(e);
    }
}

void PesquisaParceiro::FormClose(CloseAction &action)
{
    if (ModalResult() == mrOk)
        selecionado_ = RetornoPesquisa.trimmed().toInt();
    PesquisaBase::FormClose(action);
}
