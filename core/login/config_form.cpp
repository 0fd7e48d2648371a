#include "config_form.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

DefinicaoCadastro TfrmCadConfig::definicaoConfig()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadConfig");
    d.titulo = QStringLiteral("Configuração ");
    d.tabela = QStringLiteral("CONFIG");
    d.chave = {QStringLiteral("CODIGO")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    d.comConsultar = false;
    d.comImprimir = false;
    // the installation is set up before anyone has signed in
    d.aplicaDireitos = false;
    auto campo = [](const char *controle, const char *coluna, const char *rotulo, int largura, bool maiusculas = true,
                    const char *mascara = "") {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = QString::fromUtf8(rotulo);
        c.largura = largura;
        c.maiusculas = maiusculas;
        c.mascara = QString::fromLatin1(mascara);
        return c;
    };
    d.campos = {
        campo("dbCodigo", "CODIGO", "Código", 60, false),
        campo("dbNome", "NOME", "Razão Social", 420),
        campo("dbFantasia", "FANTASIA", "Fantasia", 420),
        campo("dbEndereco", "ENDERECO", "Endereço", 420),
        campo("dbNumero", "NUMERO", "Número", 70),
        campo("dbBairro", "BAIRRO", "Bairro", 300),
        campo("dbCidade", "CIDADE", "Cidade", 70, false),
        PainelProprio(QStringLiteral("pnlNomeCidade")), // the city's name beside its code
        campo("dbCEP", "CEP", "CEP", 100, false, "99.999-999;1;_"),
        campo("dbDDD_Fone", "DDD_FONE", "DDD", 40, false),
        campo("dbFone", "FONE", "Fone", 110, false),
        campo("dbDDD_Celular", "DDD_CELUAR", "DDD Celular", 40, false),
        campo("dbCelular", "CELULAR", "Celular", 110, false),
        campo("dbCNPJ", "CNPJ", "CNPJ", 160, false),
        campo("dbEmail", "EMAIL", "E-mail", 420, false),
        PainelProprio(QStringLiteral("pnlAnotacao"), {}, QStringLiteral("Anotação")),
    };
    return d;
}

TfrmCadConfig::TfrmCadConfig(QWidget *parent) : CadastroBase(definicaoConfig(), nullptr, parent)
{
    lblNomeCidade = new QLabel(this);
    lblNomeCidade->setObjectName(QStringLiteral("lblNomeCidade"));
    lblNomeCidade->setMinimumWidth(300);
    lblNomeCidade->setFrameShape(QFrame::StyledPanel);
    ColocarNoPainel(QStringLiteral("pnlNomeCidade"), lblNomeCidade);

    dbAnotacao = new DBMemo(QStringLiteral("dbAnotacao"), DATASOURCE, QStringLiteral("ANOTACAO"), this);
    dbAnotacao->setFixedHeight(70);
    ColocarNoPainel(QStringLiteral("pnlAnotacao"), dbAnotacao);
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarCidade(); });
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &f) {
        if (f.compare(QLatin1String("CIDADE"), Qt::CaseInsensitive) == 0)
            mostrarCidade();
    });
    resize(640, 560);
}

void TfrmCadConfig::FormShow()
{
    CadastroBase::FormShow();
    Carregar(1);
    mostrarCidade();
}

void TfrmCadConfig::marcarRelease(ClientDataSet &dados)
{
    for (const char *c : {"VERSAO", "RELEASE_DB", "RELEASE_SYS"})
        dados.FieldByName(QString::fromLatin1(c)).setAsString(QString::fromLatin1(ReleaseCadastro));
}

void TfrmCadConfig::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("SEGMENTO")).setAsInteger(1);
    dados.FieldByName(QStringLiteral("PESSOA")).setAsString(QStringLiteral("J"));
    marcarRelease(dados);
}

void TfrmCadConfig::Manutencao(ClientDataSet &dados, int tag)
{
    CadastroBase::Manutencao(dados, tag);
    if (tag == 3 && dados.State() == DataSetState::Edit)
        marcarRelease(dados);
}

bool TfrmCadConfig::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool editando = Dados().State() == DataSetState::Edit || Dados().State() == DataSetState::Insert;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && foco &&
        foco->objectName() == QLatin1String("dbCodigo") && !editando) {
        // whatever was typed, the installation row is the one shown
        Carregar(1);
        mostrarCidade();
        SelectNext(true);
        return true;
    }
    if (e->key() == Qt::Key_F1 && foco && foco->objectName() == QLatin1String("dbCidade") && editando) {
        RetornoPesquisa.clear();
        AbrirFormulario(QStringLiteral("TPESQUISA_CIDADE"));
        const QString escolha = RetornoPesquisa.trimmed();
        if (!escolha.isEmpty() && escolha != QLatin1String("0")) {
            bool ok = false;
            const long long cidade = escolha.toLongLong(&ok);
            if (ok)
                Dados().FieldByName(QStringLiteral("CIDADE")).setAsInteger(cidade);
        }
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

void TfrmCadConfig::mostrarCidade()
{
    QString nome;
    ClientDataSet &d = Dados();
    if (d.Active() && !d.IsEmpty() && VIVudorov) {
        const long long cidade = d.FieldByName(QStringLiteral("CIDADE")).AsInteger();
        if (cidade > 0) {
            ::Query q(&VIVudorov->CONEXAO);
            q.setSQL(QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CIDADE"));
            q.setParam(QStringLiteral("CIDADE"), cidade);
            q.Open();
            if (!q.IsEmpty())
                nome = dbvalue::toString(q.value(QStringLiteral("DESCRICAO")));
            q.Close();
        }
    }
    lblNomeCidade->setText(nome);
}
