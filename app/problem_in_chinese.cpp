/*
 * Puts a reason into Chinese by handing SayProblem a lookup over a fixed table of English problem
 * keys and their Chinese words; the table is built once and read only.
 */
#include "app/problem_in_chinese.h"

#include <iterator>
#include <string_view>

#include "documents/document_problems.h"

namespace morvane {

// The command line's catalog says the same in po/zh_CN.po; a test holds the two together.
std::string InChinese(const std::string& reason) {
    struct Said {
        std::string_view english;
        std::string_view chinese;
    };
    static constexpr Said kSaid[] = {
        {problems::kDamaged, "文件已损坏或不完整"},
        {problems::kEncrypted, "文件设有密码保护；请去掉密码另存后再提取"},
        {problems::kLegacyWord, "请将 .doc 文件另存为 .docx 后再提取"},
        {problems::kLegacyExcel, "请将 .xls 文件另存为 .xlsx 后再提取"},
        {problems::kLegacyOffice, "这是旧版 Office 文件；请另存为 .docx、.xlsx 或 .pptx 后再提取"},
        {problems::kUnknownPackage, "不支持读取这种文档"},
        {problems::kTooLarge, "压缩包内的文档大于 64 MiB"},
        {problems::kTooDeep, "压缩包嵌套超过 8 层"},
        {problems::kEntities, "文档的 XML 声明了实体，出于安全原因拒绝读取"},
        {problems::kUnsupportedCompression, "不支持的压缩方式"},
    };
    // A problem added to problems::kAll without a row here stops the build, since the two counts
    // must match.
    static_assert(std::size(kSaid) == std::size(problems::kAll), "every document problem is said in Chinese");
    return SayProblem(reason, [](std::string_view problem) {
        for (const Said& said : kSaid)
            if (said.english == problem) return said.chinese;
        // A text with no matching row comes back as it is, so nothing unlisted is lost or blanked.
        return problem;
    });
}

}  // namespace morvane
