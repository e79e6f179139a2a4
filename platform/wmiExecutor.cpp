// WQL queries and reading their rows (see wmiExecutor.h).
#include "platform/wmiExecutor.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/interfaceDeleter.h"
#include "platform/scopeExit.h"
#include "platform/scopedBstr.h"
#include "platform/textConversion.h"
#include "platform/variantValue.h"

namespace Orv::OS::Win32::Com::Wmi {

std::string JoinFields(const std::vector<std::string>& inputNames) {
    std::string select;
    for (std::size_t i = 0; i < inputNames.size(); ++i) {
        select = i == 0 ? inputNames[0] : fmt::format("{},{}", select, inputNames[i]);
    }
    return select;
}

WmiExecutor::WmiExecutor(std::shared_ptr<WmiLoader> inputLoader) : loader(std::move(inputLoader)) {}

std::shared_ptr<WmiData> WmiExecutor::Query(const std::string& inputClass,
                                            const std::vector<std::string>& inputNames) {
    const std::string query = fmt::format("SELECT {} FROM {}", JoinFields(inputNames), inputClass);
    Core::Helper::ScopedBstr language(L"WQL");
    Core::Helper::ScopedBstr queryText(Utility::Utf8ToWide(query));
    IEnumWbemClassObject* rawEnumerator = nullptr;
    HRESULT result = loader->Services()->ExecQuery(language.Get(), queryText.Get(),
                                                   WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                                   &rawEnumerator);
    if (FAILED(result)) {
        throw std::runtime_error(fmt::format("[WmiExecutor] Failed to query. Error code = {:#08x}",
                                             static_cast<std::uint32_t>(result)));
    }
    std::shared_ptr<IEnumWbemClassObject> enumerator(rawEnumerator, Core::Helper::InterfaceDeleter());
    return ReadRows(enumerator, inputNames);
}

std::shared_ptr<WmiData> WmiExecutor::ReadRows(const std::shared_ptr<IEnumWbemClassObject>& inputEnumerator,
                                               const std::vector<std::string>& inputNames) {
    auto data = std::make_shared<WmiData>();
    if (!inputEnumerator) return data;
    for (std::size_t row = 0;; ++row) {
        IWbemClassObject* object = nullptr;
        ULONG returned = 0;
        HRESULT result = inputEnumerator->Next(WBEM_INFINITE, 1, &object, &returned);
        Orv::Core::ScopeExit releaseObject([&object] {
            if (object != nullptr) object->Release();
        });
        if (FAILED(result) || returned == 0) break;
        for (const std::string& name : inputNames) {
            VARIANT value;
            VariantInit(&value);
            Orv::Core::ScopeExit clearValue([&value] { VariantClear(&value); });
            const std::wstring wideName = Utility::Utf8ToWide(name);
            if (FAILED(object->Get(wideName.c_str(), 0, &value, nullptr, nullptr))) continue;
            data->Set(row, name, ToRowValue(value));
        }
    }
    return data;
}

}  // namespace Orv::OS::Win32::Com::Wmi
