#include "language_texts.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    return *VIVudorov;
}

} // namespace

IdiomaBase::IdiomaBase(DefinicaoIdioma def, ClientDataSet &origem, QWidget *parent)
    : ManutencaoBase(parent), SQL_IDIOMA(&dm().CONEXAO), DSP_IDIOMA(&SQL_IDIOMA), IDIOMA(&DSP_IDIOMA),
      def_(std::move(def)), origem_(origem)
{
    setObjectName(def_.classe);
    setCaption(QStringLiteral("Idiomas"));
    setNavigationKeys(true);
    setAvisoSair(QStringLiteral("Grave as informações antes de sair !"));

    // the names are this program's own constants
    QStringList filtro;
    for (const QString &k : def_.chave)
        filtro << QStringLiteral("%1 = :%1").arg(k);
    SQL_IDIOMA.setSQL(QStringLiteral("SELECT %1, DESCRICAO_INGLES, DESCRICAO_ESPANHOL FROM %2 WHERE %3")
                          .arg(def_.chave.join(QStringLiteral(", ")), def_.tabela,
                               filtro.join(QStringLiteral(" AND "))));
    DSP_IDIOMA.tableName = def_.tabela;
    DSP_IDIOMA.keyFields = def_.chave;
    IDIOMA.Name = QStringLiteral("IDIOMA");

    DATASOURCE = new DataSource(&IDIOMA, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    MontarAcoes(DATASOURCE, {3, 5, 6, 9});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(TB_OPCAO);
    CampoCadastro ingles{QStringLiteral("dbIngles"), QStringLiteral("DESCRICAO_INGLES"), QStringLiteral("Inglês"), 420};
    CampoCadastro espanhol{QStringLiteral("dbEspanhol"), QStringLiteral("DESCRICAO_ESPANHOL"),
                           QStringLiteral("Espanhol"), 420};
    ingles.maiusculas = espanhol.maiusculas = false;
    raiz->addWidget(MontarCampos(std::vector<CampoCadastro>{ingles, espanhol}, DATASOURCE, this));
    resize(520, 160);
}

IdiomaBase::~IdiomaBase() = default;

void IdiomaBase::FormShow()
{
    // the row the caller has on show, as it is stored (none: nothing to edit)
    QVariantList chave;
    for (const QString &k : def_.chave)
        chave << (origem_.Active() && !origem_.IsEmpty() ? origem_.FieldByName(k).Value() : QVariant(0));
    AbrirConsulta(SQL_IDIOMA, IDIOMA, chave);
    AtualizarBotoes();
}

void IdiomaBase::FocarEdicao()
{
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbIngles")))
        w->setFocus();
}

DireitosCadastro IdiomaBase::direitos() const
{
    if (UsuarioSuper.trimmed().toUpper() == QLatin1String("S"))
        return {};
    return fonteDireitos() ? fonteDireitos()() : DireitosCadastro{};
}

TfrmCadProdutosIdioma::TfrmCadProdutosIdioma(QWidget *parent)
    : IdiomaBase({QStringLiteral("TfrmCadProdutosIdioma"), QStringLiteral("PRODUTO"),
                  {QStringLiteral("EMPRESA"), QStringLiteral("PRODUTO")}},
                 dm().PRODUTO, parent)
{
}

TfrmCadGruposIdioma::TfrmCadGruposIdioma(QWidget *parent)
    : IdiomaBase({QStringLiteral("TfrmCadGruposIdioma"), QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")}},
                 dm().GRUPO, parent)
{
}
