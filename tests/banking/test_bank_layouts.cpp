// Every bank layout description builds (its records cover the line, its
// fields are named in lower-case snake_case), and each one with a
// "cnab_yaml" key has the fields of its counterpart in @banco-br/cnab_yaml
// at the same positions, or says in the record's "nota" which manual of the
// bank it follows instead (the package's files are in cnab_yaml/, see the
// README there for how a description's key finds them).
#include "banking/layouts/bank_layouts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

struct CampoDoPacote {
    QString nome;
    int de = 0, ate = 0;
};

// one file of the package as converted; empty when the package has none
std::vector<CampoDoPacote> LerPacote(const QString &caminho)
{
    QFile f(QStringLiteral(ERP_CNAB_YAML_DIR "/") + caminho + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    std::vector<CampoDoPacote> campos;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonArray pos = it.value().toObject().value(u"pos").toArray();
        campos.push_back({it.key(), pos.at(0).toInt(), pos.at(1).toInt()});
    }
    return campos;
}

// `por` laid over `base`: a field replaces the base's of its name and those it overlaps
void Sobrepor(std::vector<CampoDoPacote> &base, const std::vector<CampoDoPacote> &por)
{
    std::erase_if(base, [&](const CampoDoPacote &b) {
        for (const CampoDoPacote &p : por)
            if (p.nome == b.nome || (p.de <= b.ate && b.de <= p.ate))
                return true;
        return false;
    });
    base.insert(base.end(), por.begin(), por.end());
}

// The package's record `registro` for the key "cnab240/756/remessa": the
// generic layout's fields with the bank's laid over them
std::vector<CampoDoPacote> RegistroDoPacote(const QString &chave, const QString &registro, bool &existe)
{
    const QString tipo = chave.section(QLatin1Char('/'), -1);
    const QString banco = chave.section(QLatin1Char('/'), 0, -2);
    const QString leiaute = chave.section(QLatin1Char('/'), 0, 0);
    const QString generico = leiaute + QStringLiteral("/generic");
    std::vector<CampoDoPacote> campos;
    existe = false;
    QStringList camadas;
    if (banco != generico)
        camadas << generico + u'/' + registro << generico + u'/' + tipo + u'/' + registro;
    camadas << banco + u'/' + registro << banco + u'/' + tipo + u'/' + registro;
    bool proprio = false;
    for (int i = 0; i < camadas.size(); ++i) {
        const std::vector<CampoDoPacote> c = LerPacote(camadas[i]);
        if (c.empty())
            continue;
        if (i >= camadas.size() - 2)
            proprio = true;
        Sobrepor(campos, c);
    }
    // the bank must have the record itself (a generic record alone is not the bank's)
    existe = proprio;
    return campos;
}

TEST(BankLayouts, EveryDescriptionBuildsWithItsFieldsNamed)
{
    const QStringList arquivos = LeiauteBancario::Arquivos();
    ASSERT_TRUE(arquivos.contains(QStringLiteral("cnab240/comum_remessa.json"))) << arquivos.join(u' ').toStdString();
    static const QRegularExpression nome(QStringLiteral("^[a-z][a-z0-9_]*$"));
    for (const QString &arquivo : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        const int comprimento = LeiauteBancario::Comprimento(arquivo);
        EXPECT_TRUE(comprimento == 240 || comprimento == 400 || comprimento > 0);
        const QStringList registros = LeiauteBancario::Registros(arquivo);
        EXPECT_FALSE(registros.isEmpty());
        for (const QString &r : registros) {
            const RegistroFixo::Registro *registro = nullptr;
            ASSERT_NO_THROW(registro = &LeiauteBancario::Registro(arquivo, r)) << r.toStdString();
            EXPECT_EQ(registro->comprimento(), comprimento);
            EXPECT_TRUE(nome.match(r).hasMatch()) << r.toStdString();
            for (const RegistroFixo::Campo &c : registro->campos())
                EXPECT_TRUE(nome.match(QString::fromUtf8(c.nome)).hasMatch()) << r.toStdString() << ": " << c.nome;
        }
    }
}

TEST(BankLayouts, DescriptionsMatchCnabYamlOrNameTheBanksManual)
{
    int comparados = 0;
    for (const QString &arquivo : LeiauteBancario::Arquivos()) {
        const QString chave = LeiauteBancario::CnabYaml(arquivo);
        if (chave.isEmpty())
            continue;
        ASSERT_TRUE(QDir(QStringLiteral(ERP_CNAB_YAML_DIR "/") + chave.section(QLatin1Char('/'), 0, -2)).exists())
            << arquivo.toStdString() << ": the package has no folder " << chave.toStdString();
        for (const QString &r : LeiauteBancario::Registros(arquivo)) {
            bool existe = false;
            const std::vector<CampoDoPacote> pacote = RegistroDoPacote(chave, r, existe);
            if (!existe)
                continue;
            ++comparados;
            const RegistroFixo::Registro &registro = LeiauteBancario::Registro(arquivo, r);
            std::map<int, int> nossos; // first position -> last
            for (const RegistroFixo::Campo &c : registro.campos())
                nossos[c.posicao] = c.posicao + c.largura - 1;
            QStringList diferencas;
            for (const CampoDoPacote &p : pacote) {
                const auto it = nossos.find(p.de);
                if (it == nossos.end() || it->second != p.ate)
                    diferencas << QStringLiteral("%1 %2-%3").arg(p.nome).arg(p.de).arg(p.ate);
            }
            const QString nota = LeiauteBancario::Nota(arquivo, r);
            if (!diferencas.isEmpty() && nota.isEmpty())
                ADD_FAILURE() << arquivo.toStdString() << ", record " << r.toStdString()
                              << ": fields of " << chave.toStdString() << " not at our positions, and no \"nota\": "
                              << diferencas.join(QStringLiteral(", ")).toStdString();
        }
    }
    EXPECT_GT(comparados, 0);
}

} // namespace
